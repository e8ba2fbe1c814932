// Tobira against pzpr, the puzzle engine of the puzz.link player (npm package
// pzpr 0.10.1, run in node): for every published puzzle,
//  1. the URL Tobira exports opens in pzpr to the same circles;
//  2. the URL pzpr writes for those circles reads back in Tobira to the grid;
//  3. the board Tobira's solver leaves, exported as a pzprv3 file, is one that
//     pzpr's answer checker calls complete, and the same board with one line
//     taken away one that it does not;
//  4. the pzprv3 file pzpr writes of that solved board reads back in Tobira
//     to the same file.
// Usage: node pzpr_peer.js TOBIRA_CLI PUZZLE_DIR NODE_MODULES_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [cli, puzzleDir, modules] = process.argv.slice(2);
const pzpr = require(path.join(modules, 'pzpr'));

function tobira(args, input) {
  return execFileSync(cli, args, { input: input, encoding: 'utf8' });
}

// The circles of a text grid as rows of '.', 'o', 'x'.
function gridRows(text) {
  return text.split('\n').map((l) => l.replace(/\s+$/, ''))
      .filter((l) => l !== '' && l[0] !== '#')
      .map((l) => l.toLowerCase().replace(/w/g, 'o').replace(/b/g, 'x'));
}

// The circles of a pzpr puzzle, read cell by cell through its own board.
function pzprRows(puzzle) {
  const board = puzzle.board;
  const rows = [];
  for (let j = 0; j < board.rows; j++) {
    let row = '';
    for (let i = 0; i < board.cols; i++) {
      const q = board.getc(2 * i + 1, 2 * j + 1).qnum;
      row += q === 1 ? 'o' : q === 2 ? 'x' : '.';
    }
    rows.push(row);
  }
  return rows;
}

let failures = 0;
let checked = 0;
let solvedChecked = 0;
function fail(name, what) {
  failures++;
  console.log('FAIL ' + name + ': ' + what);
}

const tmp = fs.mkdtempSync(path.join(require('os').tmpdir(), 'tobira-peer-'));
const names = fs.readdirSync(puzzleDir).filter((n) => n.endsWith('.txt')).sort();
for (const name of names) {
  const file = path.join(puzzleDir, name);
  const rows = gridRows(fs.readFileSync(file, 'utf8'));

  // 1. Tobira's URL in pzpr.
  const url = tobira(['export', file, '--to', 'url']).trim();
  const fromUrl = new pzpr.Puzzle().open(url);
  if (fromUrl.pid !== 'mashu') fail(name, 'pzpr opened ' + url + ' as ' + fromUrl.pid);
  if (pzprRows(fromUrl).join('\n') !== rows.join('\n')) {
    fail(name, 'pzpr reads other circles from ' + url);
  }

  // 2. pzpr's URL in Tobira.
  const pzprUrl = fromUrl.getURL();
  const back = gridRows(tobira(['export', pzprUrl, '--to', 'text']));
  if (back.join('\n') !== rows.join('\n')) fail(name, 'Tobira reads other circles from ' + pzprUrl);

  // 3. pzpr's checker on the board Tobira's solver leaves.
  const solved = path.join(tmp, 'solved.tbr');
  const verdict = tobira(['solve', '--json', '--out', solved, file]);
  checked++;
  if (JSON.parse(verdict).status !== 0) continue;  // not solved by Tobira: nothing to check
  const pzprv3 = tobira(['export', solved, '--to', 'pzprv3']);
  const answer = new pzpr.Puzzle().open(pzprv3);
  const result = answer.check(true);
  if (!result.complete) fail(name, 'pzpr does not accept the solved board: ' + result.text);
  solvedChecked++;
  // A line fewer is a board that the checker refuses, so it did look.
  const lines = pzprv3.split('\n');
  const firstSegmentLine = 4 + answer.board.rows;
  let broken = null;
  for (let k = firstSegmentLine; k < lines.length && broken === null; k++) {
    if (/(^| )1 /.test(lines[k])) {
      const copy = lines.slice();
      copy[k] = copy[k].replace(/(^| )1 /, '$10 ');
      broken = copy.join('\n');
    }
  }
  if (broken === null || new pzpr.Puzzle().open(broken).check(true).complete) {
    fail(name, 'pzpr accepts the solved board with a line taken away');
  }

  // 4. pzpr's file of that board in Tobira.
  const pzprFile = answer.getFileData();
  const again = tobira(['export', '-', '--to', 'pzprv3'], pzprFile);
  if (again !== pzprv3) fail(name, 'Tobira reads pzpr\'s file of the solved board differently');
}
fs.rmSync(tmp, { recursive: true, force: true });

console.log(names.length + ' puzzles, ' + solvedChecked + ' solved boards checked by pzpr');
console.log((names.length - Math.min(failures, names.length)) + ' passed, ' +
            Math.min(failures, names.length) + ' failed');
process.exit(failures === 0 && names.length > 100 ? 0 : 1);
