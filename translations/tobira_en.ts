<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Bitmaps</name>
    <message>
        <source>:/bitmaps/%1.bmp</source>
        <translation>:/bitmaps/en/%1.bmp</translation>
    </message>
</context>
<context>
    <name>Book</name>
    <message>
        <source>解なし</source>
        <translation>no solution</translation>
    </message>
    <message>
        <source>複数解</source>
        <translation>several solutions</translation>
    </message>
    <message>
        <source>未決定</source>
        <translation>undecided</translation>
    </message>
    <message>
        <source>解答</source>
        <translation>Solutions</translation>
    </message>
    <message>
        <source>%1 問</source>
        <translation>%1 puzzles</translation>
    </message>
    <message>
        <source>問題集</source>
        <translation>Puzzle Book</translation>
    </message>
    <message>
        <source>次のファイルは読み込めませんでした．</source>
        <translation>These files could not be read:</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>この実行で使う言語を ja か en に決める (保存しない)。</source>
        <translation>Sets the language of this run, ja or en (not saved).</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>file</translation>
    </message>
    <message>
        <source>開く問題ファイル (.tbr)、pzprv3 ファイルまたはテキスト盤面</source>
        <translation>a puzzle file (.tbr), pzprv3 file or text grid to open</translation>
    </message>
    <message>
        <source>[ファイル]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>--lang には ja か en を指定してください (%1 は使えません)</source>
        <translation>--lang takes ja or en, not %1</translation>
    </message>
    <message>
        <source>開ける問題ファイルは一つだけです</source>
        <translation>one puzzle file at most</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>規則のみ</source>
        <translation>Rules only</translation>
    </message>
    <message>
        <source>一段の試行</source>
        <translation>One level of trial</translation>
    </message>
    <message>
        <source>二段の試行</source>
        <translation>Two levels of trial</translation>
    </message>
    <message>
        <source>規則の外</source>
        <translation>Beyond the rules</translation>
    </message>
    <message>
        <source>黒丸 %1列 %2行</source>
        <translation>black circle at column %1, row %2</translation>
    </message>
    <message>
        <source>白丸 %1列 %2行</source>
        <translation>white circle at column %1, row %2</translation>
    </message>
    <message>
        <source>%1 と %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1&#x3000;難易度: %2</source>
        <translation>%1   grade: %2</translation>
    </message>
    <message>
        <source>%1&#x3000;難易度: 未判定</source>
        <translation>%1   grade: not known</translation>
    </message>
    <message>
        <source>内部エラー: 自動解答の判定が厳密な判定と食い違いました。
その候補の難易度は示していません。</source>
        <translation>Internal error: the automatic solver disagreed with the exact check.
The grade of that suggestion is not shown.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>サイズ変更</source>
        <translation>Board Size</translation>
    </message>
    <message>
        <source>横サイズ(%1～%2)</source>
        <translation>Width (%1-%2)</translation>
    </message>
    <message>
        <source>縦サイズ(%1～%2)</source>
        <translation>Height (%1-%2)</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>問題を自動作成</source>
        <translation>Generate Puzzle</translation>
    </message>
    <message>
        <source>幅(%1～%2)</source>
        <translation>Width (%1-%2)</translation>
    </message>
    <message>
        <source>高さ(%1～%2)</source>
        <translation>Height (%1-%2)</translation>
    </message>
    <message>
        <source>難易度</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>指定なし</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>規則のみ</source>
        <translation>Rules only</translation>
    </message>
    <message>
        <source>一段の試行</source>
        <translation>One level of trial</translation>
    </message>
    <message>
        <source>二段の試行</source>
        <translation>Two levels of trial</translation>
    </message>
    <message>
        <source>規則の外</source>
        <translation>Beyond the rules</translation>
    </message>
    <message>
        <source>対称</source>
        <translation>Symmetry</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>点対称</source>
        <translation>Rotational (half turn)</translation>
    </message>
    <message>
        <source>左右対称</source>
        <translation>Mirror (left and right)</translation>
    </message>
    <message>
        <source>一意にする候補</source>
        <translation>Repair Suggestions</translation>
    </message>
    <message>
        <source>問題集を印刷</source>
        <translation>Print Puzzle Book</translation>
    </message>
    <message>
        <source>問題のファイル(&amp;F)</source>
        <translation>Puzzle &amp;files</translation>
    </message>
    <message>
        <source>追加(&amp;A)...</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>1ページの問題数(&amp;N)</source>
        <translation>Puzzles a page (&amp;N)</translation>
    </message>
    <message>
        <source>用紙(&amp;P)</source>
        <translation>&amp;Paper</translation>
    </message>
    <message>
        <source>表題(&amp;T)</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>解答を付ける(&amp;S)</source>
        <translation>&amp;Solutions</translation>
    </message>
    <message>
        <source>難易度を付ける(&amp;G)</source>
        <translation>&amp;Grades</translation>
    </message>
    <message>
        <source>ページ番号(&amp;U)</source>
        <translation>Page n&amp;umbers</translation>
    </message>
    <message>
        <source>印刷(&amp;R)...</source>
        <translation>P&amp;rint...</translation>
    </message>
    <message>
        <source>PDFに保存(&amp;E)...</source>
        <translation>Save as PDF (&amp;E)...</translation>
    </message>
    <message>
        <source>問題のファイルを追加してください．</source>
        <translation>Please add the puzzle files.</translation>
    </message>
    <message>
        <source>次の候補のどれかを加えると解が一つになります．</source>
        <translation>Adding any one entry below leaves exactly one solution.</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>白丸の割合(%)</source>
        <translation>White (%)</translation>
    </message>
</context>
<context>
    <name>Explain</name>
    <message>
        <source>端の白丸</source>
        <translation>White circle at the border</translation>
    </message>
    <message>
        <source>白丸はまっすぐ</source>
        <translation>White circles go straight</translation>
    </message>
    <message>
        <source>黒丸の先がふさがっている</source>
        <translation>Black circle facing a block</translation>
    </message>
    <message>
        <source>黒丸から二マスまっすぐ</source>
        <translation>Black circles reach two cells</translation>
    </message>
    <message>
        <source>黒丸は曲がる</source>
        <translation>Black circles turn</translation>
    </message>
    <message>
        <source>白丸の隣で曲がる</source>
        <translation>A turn beside a white circle</translation>
    </message>
    <message>
        <source>丸は必ず通る</source>
        <translation>Every circle is on the loop</translation>
    </message>
    <message>
        <source>線が二本のマス</source>
        <translation>A cell with two lines</translation>
    </message>
    <message>
        <source>線は出ていく</source>
        <translation>A line goes on</translation>
    </message>
    <message>
        <source>三方が×のマス</source>
        <translation>A cell with three crosses</translation>
    </message>
    <message>
        <source>完成したループ</source>
        <translation>The finished loop</translation>
    </message>
    <message>
        <source>早く閉じるループ</source>
        <translation>A loop closed too early</translation>
    </message>
    <message>
        <source>横切る回数は偶数</source>
        <translation>Even crossings</translation>
    </message>
    <message>
        <source>背理法</source>
        <translation>Contradiction</translation>
    </message>
    <message>
        <source>二重の背理法</source>
        <translation>Nested contradiction</translation>
    </message>
    <message>
        <source>総当たり</source>
        <translation>Exhaustive search</translation>
    </message>
    <message>
        <source>左から%1列目，上から%2行目のマス</source>
        <translation>the cell in column %1, row %2</translation>
    </message>
    <message>
        <source>左から%1列目，上から%2行目のマスとその右のマスの間</source>
        <translation>the side between the cell in column %1, row %2 and the cell to its right</translation>
    </message>
    <message>
        <source>左から%1列目，上から%2行目のマスとその下のマスの間</source>
        <translation>the side between the cell in column %1, row %2 and the cell below it</translation>
    </message>
    <message>
        <source>線</source>
        <translation>a line</translation>
    </message>
    <message>
        <source>×</source>
        <translation>a cross</translation>
    </message>
    <message>
        <source>白丸は線がまっすぐ通ります．盤の端に向かっては通れないので，端に沿って通ります．</source>
        <translation>A white circle is passed straight. It cannot be passed towards the border, so the loop runs along it.</translation>
    </message>
    <message>
        <source>白丸は線がまっすぐ通り抜けるので，向かい合う辺は同じになり，直角の辺は逆になります．</source>
        <translation>A white circle is passed straight, so opposite sides are alike and sides at a right angle differ.</translation>
    </message>
    <message>
        <source>黒丸から出た線は隣のマスをまっすぐ通り抜けます．その先が×か盤の端なので，こちらへは出られません．</source>
        <translation>A line leaving a black circle runs straight through the next cell. Beyond it is a cross or the border, so the line cannot leave this way.</translation>
    </message>
    <message>
        <source>黒丸から出た線は隣のマスをまっすぐ通り抜けるので，その先へ続き，隣のマスでは曲がりません．</source>
        <translation>A line leaving a black circle runs straight through the next cell, so it goes on beyond it and does not turn there.</translation>
    </message>
    <message>
        <source>黒丸では線が必ず曲がるので，縦と横に一本ずつ線が出ます．</source>
        <translation>The loop turns at a black circle, so one line leaves it across and one up or down.</translation>
    </message>
    <message>
        <source>白丸を通る線は，両隣のマスの少なくとも一方で曲がります．</source>
        <translation>The loop through a white circle turns in at least one of the two cells beside it.</translation>
    </message>
    <message>
        <source>ループはすべての丸を通るので，残る辺に線が入ります．</source>
        <translation>The loop passes every circle, so the side left is a line.</translation>
    </message>
    <message>
        <source>線が二本入ったマスには，それ以上線は入りません．</source>
        <translation>A cell with two lines takes no more.</translation>
    </message>
    <message>
        <source>マスに入った線は必ず出ていきます．出口はここしか残っていません．</source>
        <translation>A line that enters a cell leaves it, and this is the only way out left.</translation>
    </message>
    <message>
        <source>三方が×のマスは線が通れないので，残る辺も×です．</source>
        <translation>No line can pass a cell with three crosses, so its last side is a cross too.</translation>
    </message>
    <message>
        <source>ループはすべての丸を通って閉じているので，ほかの辺はすべて×です．</source>
        <translation>The loop is closed through every circle, so every other side is a cross.</translation>
    </message>
    <message>
        <source>ここに線を引くと線の両端がつながってループが閉じ，ほかの線や丸が取り残されます．</source>
        <translation>A line here would join the two ends of a line into a closed loop and leave other lines or circles out.</translation>
    </message>
    <message>
        <source>閉じたループは盤を横切る直線を偶数回またぎます．この直線で決まっていないのは一本だけなので，その一本が決まります．</source>
        <translation>A closed loop crosses every straight line across the board an even number of times. Only one side on this line is still open, so it is decided.</translation>
    </message>
    <message>
        <source>ある直線を線が奇数回またぐ</source>
        <translation>a straight line across the board is crossed an odd number of times</translation>
    </message>
    <message>
        <source>線が枝分かれする</source>
        <translation>the line branches</translation>
    </message>
    <message>
        <source>白丸で線が曲がる</source>
        <translation>the loop turns at a white circle</translation>
    </message>
    <message>
        <source>黒丸で線が曲がれない</source>
        <translation>the loop cannot turn at a black circle</translation>
    </message>
    <message>
        <source>白丸の両隣で線が曲がれない</source>
        <translation>the loop cannot turn beside a white circle</translation>
    </message>
    <message>
        <source>黒丸の隣で線が曲がる</source>
        <translation>the loop turns next to a black circle</translation>
    </message>
    <message>
        <source>丸を線が通れない</source>
        <translation>the loop cannot pass a circle</translation>
    </message>
    <message>
        <source>線が行き止まりになる</source>
        <translation>a line comes to a dead end</translation>
    </message>
    <message>
        <source>ループが早く閉じる</source>
        <translation>the loop closes too early</translation>
    </message>
    <message>
        <source>規則が破れる</source>
        <translation>a rule is broken</translation>
    </message>
    <message>
        <source>%1ほか %2 か所</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>%1は%2です．</source>
        <translation>Put %2 on %1. </translation>
    </message>
    <message>
        <source>仮に%1を%2にすると，%3手で%4（%5）ので，ここは%6です．</source>
        <translation>If %1 were %2, in %3 steps %4 (%5), so it is %6.</translation>
    </message>
    <message>
        <source>盤を横切る直線</source>
        <translation>a line across the board</translation>
    </message>
    <message>
        <source>仮に%1を%2にすると，その先でさらに仮定を置いて調べても%3ので，ここは%4です．</source>
        <translation>If %1 were %2, even trying a further assumption from there %3, so it is %4.</translation>
    </message>
    <message>
        <source>逆にするとどう線を引いてもループが完成しないことが，総当たりで分かります．</source>
        <translation>Trying every way shows that with the other choice no loop can be finished.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>テキスト盤面 (*.txt)</source>
        <translation>Text grids (*.txt)</translation>
    </message>
    <message>
        <source>pzprv3 ファイル (*.pzprv3 *.txt)</source>
        <translation>pzprv3 files (*.pzprv3 *.txt)</translation>
    </message>
    <message>
        <source>問題 (*.tbr *.txt *.pzprv3)</source>
        <translation>Puzzles (*.tbr *.txt *.pzprv3)</translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>緑の○の所に線が引けます．
白丸（○）では必ず直進し，両隣のマスの少なくとも片方で直角に曲がります．</source>
        <translation>A line can be drawn where the green ring is.
At a white circle the loop goes straight and turns at a right angle in at least one of the cells beside it.</translation>
    </message>
    <message>
        <source>緑の○の所に線が引けます．
黒丸（●）では必ず直角に曲がり，曲がった線はその隣で直進します．</source>
        <translation>A line can be drawn where the green ring is.
At a black circle the loop turns at a right angle and goes straight through the cells next to the turn.</translation>
    </message>
    <message>
        <source>緑の○の所に線が引けます．
ループは枝分かれも行き止まりもしないので，マスに入った線は必ずもう一本の線で出ていきます．</source>
        <translation>A line can be drawn where the green ring is.
The loop neither branches nor ends, so a line that enters a cell always leaves it by one other line.</translation>
    </message>
    <message>
        <source>引いた線のどこかが間違っています．</source>
        <translation>Some of the drawn lines are wrong.</translation>
    </message>
    <message>
        <source>これ以上は，線を仮に引いて試してみないと進めません．</source>
        <translation>From here on, only trying a line on trial can make progress.</translation>
    </message>
    <message>
        <source>引ける線はもうありません．ループは完成しています．</source>
        <translation>There is no line left to draw. The loop is complete.</translation>
    </message>
    <message>
        <source>正解にない線を赤で示します：</source>
        <translation>The lines not in the solution are shown in red:</translation>
    </message>
    <message>
        <source>・左から%1列目，上から%2行目のマスとその右のマスの間</source>
        <translation>- between the cell in column %1 from the left, row %2 from the top, and the cell to its right</translation>
    </message>
    <message>
        <source>・左から%1列目，上から%2行目のマスとその下のマスの間</source>
        <translation>- between the cell in column %1 from the left, row %2 from the top, and the cell below it</translation>
    </message>
    <message>
        <source>ほか %1 本</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>この問題には解がないので，次の一手は示せません．</source>
        <translation>The puzzle has no solution, so there is no next step to show.</translation>
    </message>
    <message>
        <source>この問題には解が複数あるので，次の一手は決まりません．</source>
        <translation>The puzzle has several solutions, so no next step is certain.</translation>
    </message>
</context>
<context>
    <name>JobOverlay</name>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>9999.9 秒</source>
        <translation>9999.9 s</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>Jobs</name>
    <message>
        <source>試行レベル %1&#x3000;確定した辺 %2 / %3</source>
        <translation>Trial level %1   decided edges %2 / %3</translation>
    </message>
    <message>
        <source>自動解答</source>
        <translation>Auto solve</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>正解と比べています</source>
        <translation>Comparing with the solution</translation>
    </message>
    <message>
        <source>厳密に判定</source>
        <translation>Exact check</translation>
    </message>
    <message>
        <source>探索 %1 回</source>
        <translation>Search steps: %1</translation>
    </message>
    <message>
        <source>難度を判定</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>%1 回の判定</source>
        <translation>Checks made: %1</translation>
    </message>
    <message>
        <source>不要な丸</source>
        <translation>Unneeded circles</translation>
    </message>
    <message>
        <source>一意にする候補</source>
        <translation>Repair Suggestions</translation>
    </message>
    <message>
        <source>候補の難易度</source>
        <translation>Grading the suggestions</translation>
    </message>
    <message>
        <source>問題を自動作成</source>
        <translation>Generate Puzzle</translation>
    </message>
    <message>
        <source>問題集を作成</source>
        <translation>Making the puzzle book</translation>
    </message>
    <message>
        <source>作りながら判定</source>
        <translation>Verdict while composing</translation>
    </message>
    <message>
        <source>次の一手を探しています</source>
        <translation>Looking for the next step</translation>
    </message>
    <message>
        <source>レベルを判定</source>
        <translation>Finding the player's level</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>ja</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>Live</name>
    <message>
        <source>丸がありません</source>
        <translation>no circles</translation>
    </message>
    <message>
        <source>判定中…</source>
        <translation>checking…</translation>
    </message>
    <message>
        <source>解なし</source>
        <translation>no solution</translation>
    </message>
    <message>
        <source>複数解</source>
        <translation>several solutions</translation>
    </message>
    <message>
        <source>一意&#x3000;難易度: %1</source>
        <translation>unique, grade: %1</translation>
    </message>
    <message>
        <source>一意</source>
        <translation>unique</translation>
    </message>
    <message>
        <source>白丸 %1&#x3000;黒丸 %2&#x3000;%3</source>
        <translation>White %1, black %2: %3</translation>
    </message>
    <message>
        <source>一意&#x3000;難易度: %1&#x3000;レベル %2</source>
        <translation>unique, grade: %1, level %2</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>とびら - 解答ツール</source>
        <translation>Tobira - Solving Tool</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>問題を読み込む(&amp;O)</source>
        <translation>&amp;Open Puzzle...</translation>
    </message>
    <message>
        <source>問題を保存する(&amp;S)</source>
        <translation>&amp;Save Puzzle...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>印刷ﾌﾟﾚﾋﾞｭｰ(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>ﾌﾟﾘﾝﾀの設定(&amp;R)</source>
        <translation>P&amp;rinter Setup...</translation>
    </message>
    <message>
        <source>画像として保存(&amp;I)...</source>
        <translation>Save as P&amp;icture...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ変更(&amp;S)</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>URL をコピー(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy URL	Ctrl+C</translation>
    </message>
    <message>
        <source>Pearl ID をコピー(&amp;P)</source>
        <translation>Copy Pearl &amp;ID</translation>
    </message>
    <message>
        <source>貼り付け(&amp;V)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>検査(&amp;C)</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>答え合わせ(&amp;K)</source>
        <translation>Chec&amp;k Answer</translation>
    </message>
    <message>
        <source>ヒント(&amp;H)	H</source>
        <translation>&amp;Hint	H</translation>
    </message>
    <message>
        <source>間違いを表示(&amp;M)</source>
        <translation>Show &amp;Mistakes</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ﾙｰﾙ説明(&amp;R)</source>
        <translation>&amp;Rules</translation>
    </message>
    <message>
        <source>操作説明(作成時)(&amp;M)</source>
        <translation>How to &amp;Make a Puzzle</translation>
    </message>
    <message>
        <source>操作説明(解答時)(&amp;A)</source>
        <translation>How to Solve &amp;a Puzzle</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;V)</source>
        <translation>&amp;Version Information</translation>
    </message>
    <message>
        <source>その他の機能(&amp;X)</source>
        <translation>E&amp;xtra Features</translation>
    </message>
    <message>
        <source>厳密に判定(&amp;E)	Ctrl+E</source>
        <translation>&amp;Exact Check	Ctrl+E</translation>
    </message>
    <message>
        <source>もう一つの解(&amp;A)	F7</source>
        <translation>&amp;Another Solution	F7</translation>
    </message>
    <message>
        <source>問題を自動作成(&amp;G)...</source>
        <translation>&amp;Generate Puzzle...</translation>
    </message>
    <message>
        <source>一意にする候補(&amp;R)...</source>
        <translation>Suggest &amp;Repairs...</translation>
    </message>
    <message>
        <source>不要な丸(&amp;N)</source>
        <translation>U&amp;nneeded Circles</translation>
    </message>
    <message>
        <source>右クリックで×を置く(&amp;X)</source>
        <translation>Right Click Places an &amp;X</translation>
    </message>
    <message>
        <source>問題集を印刷(&amp;B)...</source>
        <translation>Print Puzzle &amp;Book...</translation>
    </message>
    <message>
        <source>変形(&amp;T)</source>
        <translation>&amp;Transform</translation>
    </message>
    <message>
        <source>左右反転(&amp;L)</source>
        <translation>Flip &amp;Left to Right</translation>
    </message>
    <message>
        <source>上下反転(&amp;V)</source>
        <translation>Flip &amp;Vertically</translation>
    </message>
    <message>
        <source>180°回転(&amp;H)</source>
        <translation>&amp;Half Turn</translation>
    </message>
    <message>
        <source>90°回転(&amp;N)</source>
        <translation>Quarter Tur&amp;n Clockwise</translation>
    </message>
    <message>
        <source>丸をずらす(&amp;M)</source>
        <translation>&amp;Move Circles</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>下へ(&amp;D)</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>左へ(&amp;L)</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>右へ(&amp;R)</source>
        <translation>&amp;Right</translation>
    </message>
    <message>
        <source>対称に置く(&amp;Y)</source>
        <translation>Place S&amp;ymmetrically</translation>
    </message>
    <message>
        <source>しない(&amp;N)</source>
        <translation>&amp;No Symmetry</translation>
    </message>
    <message>
        <source>左右対称(&amp;L)</source>
        <translation>&amp;Left and Right</translation>
    </message>
    <message>
        <source>上下対称(&amp;V)</source>
        <translation>&amp;Top and Bottom</translation>
    </message>
    <message>
        <source>仮置きを始める(&amp;T)	T</source>
        <translation>Start &amp;Trial	T</translation>
    </message>
    <message>
        <source>仮置きを確定(&amp;F)</source>
        <translation>Con&amp;firm Trial</translation>
    </message>
    <message>
        <source>仮置きを破棄(&amp;D)</source>
        <translation>&amp;Discard Trial</translation>
    </message>
    <message>
        <source>記録(&amp;S)...</source>
        <translation>&amp;Solve Records...</translation>
    </message>
    <message>
        <source>作りながら判定(&amp;L)</source>
        <translation>&amp;Live Verdict</translation>
    </message>
    <message>
        <source>ヒントの手を打つ(&amp;P)	Shift+H</source>
        <translation>&amp;Play the Hint	Shift+H</translation>
    </message>
    <message>
        <source>詳しく(&amp;W)</source>
        <translation>Sho&amp;w Why</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>Enter a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>元のファイルはそのままです。</source>
        <translation>The original file is unchanged.</translation>
    </message>
    <message>
        <source>問題を保存できませんでした。</source>
        <translation>The puzzle could not be saved.</translation>
    </message>
    <message>
        <source>クリップボードの内容</source>
        <translation>The clipboard</translation>
    </message>
    <message>
        <source>ドロップされたテキスト</source>
        <translation>The dropped text</translation>
    </message>
    <message>
        <source>問題を読み込めませんでした。</source>
        <translation>The puzzle could not be read.</translation>
    </message>
    <message>
        <source>1 MiB を超える内容は読み込めません。</source>
        <translation>More than 1 MiB cannot be read.</translation>
    </message>
    <message>
        <source>ファイル名がありません。</source>
        <translation>There is no file name.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります。</source>
        <translation>A folder of the same name is there.</translation>
    </message>
    <message>
        <source>通常のファイルではない (パイプやデバイスなど) ので書き込みません。</source>
        <translation>It is not a regular file (a pipe, a device or the like), so nothing is written.</translation>
    </message>
    <message>
        <source>ファイルが書き込み禁止になっています。</source>
        <translation>The file is write-protected.</translation>
    </message>
    <message>
        <source>共有フォルダにある他のユーザーのシンボリックリンクはたどりません。</source>
        <translation>A symbolic link of another user in a shared folder is not followed.</translation>
    </message>
    <message>
        <source>書き込む権限がありません。</source>
        <translation>There is no permission to write.</translation>
    </message>
    <message>
        <source>保存先のフォルダが見つかりません。</source>
        <translation>The folder to save in is not there.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>読み取り専用の場所には保存できません。</source>
        <translation>A read-only place cannot be saved to.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>シンボリックリンクをたどれません。</source>
        <translation>The symbolic link cannot be followed.</translation>
    </message>
    <message>
        <source>入出力エラーが起きました。</source>
        <translation>An input/output error happened.</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>フォルダです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>1 MiB を超えるファイルは読み込めません。</source>
        <translation>A file of more than 1 MiB cannot be read.</translation>
    </message>
    <message>
        <source>ファイルを読めません。(%1)</source>
        <translation>The file cannot be read. (%1)</translation>
    </message>
    <message>
        <source>ファイルを開けません。(%1)</source>
        <translation>The file cannot be opened. (%1)</translation>
    </message>
    <message>
        <source>とびら</source>
        <translation>Tobira</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>フォルダが見つかりません。</source>
        <translation>The folder was not found.</translation>
    </message>
    <message>
        <source>ファイルを読む権限がありません。</source>
        <translation>No permission to read the file.</translation>
    </message>
</context>
<context>
    <name>PageSetup</name>
    <message>
        <source>ページ設定</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>用紙サイズ</source>
        <translation>Paper size</translation>
    </message>
    <message>
        <source>印刷の向き</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>余白</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>画像として保存</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source> ピクセル</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>マスの大きさ(&amp;C):</source>
        <translation>&amp;Cell size:</translation>
    </message>
    <message>
        <source>画像を作れませんでした。</source>
        <translation>The picture could not be made.</translation>
    </message>
    <message>
        <source>画像を保存できませんでした。</source>
        <translation>The picture could not be saved.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>印刷を開始できませんでした。</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>ファイルに印刷できませんでした。</source>
        <translation>Printing to the file failed.</translation>
    </message>
    <message>
        <source>とびら</source>
        <translation>Tobira</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>横サイズ %1 が数ではありません。</source>
        <translation>width %1 is not a number.</translation>
    </message>
    <message>
        <source>縦サイズ %1 が数ではありません。</source>
        <translation>height %1 is not a number.</translation>
    </message>
    <message>
        <source>横サイズ %1 が範囲 (%2～%3) の外です。</source>
        <translation>width %1 is outside %2 to %3.</translation>
    </message>
    <message>
        <source>縦サイズ %1 が範囲 (%2～%3) の外です。</source>
        <translation>height %1 is outside %2 to %3.</translation>
    </message>
    <message>
        <source>Pearl のゲーム ID が乱数の種 (#) です。問題は Pearl でしか作れません。「:」と盤面の記述のあるゲーム ID が必要です。</source>
        <translation>The Pearl game ID names a random seed (#), which only Pearl turns into a puzzle. A game ID with “:” and a description is needed.</translation>
    </message>
    <message>
        <source>Pearl のゲーム ID (横x縦:記述) ではありません。</source>
        <translation>Not a Pearl game ID (WxH:DESCRIPTION).</translation>
    </message>
    <message>
        <source>Pearl のゲーム ID の</source>
        <translation>Pearl game ID: </translation>
    </message>
    <message>
        <source>Pearl のゲーム ID の記述の %1 文字目 %2 が W, B, a～z のどれでもありません。</source>
        <translation>Character %1 of the Pearl game ID&apos;s description, %2, is not W, B or a to z.</translation>
    </message>
    <message>
        <source>Pearl のゲーム ID の記述が %1 マス分です。%2 × %3 の盤面は %4 マスです。</source>
        <translation>The Pearl game ID&apos;s description covers %1 cells; a %2 × %3 board has %4.</translation>
    </message>
    <message>
        <source>URL にパズルの種類がありません。</source>
        <translation>The URL names no puzzle type.</translation>
    </message>
    <message>
        <source>URL のパズルの種類 %1 はましゅ (mashu) ではありません。</source>
        <translation>The URL is for the puzzle type %1, not mashu.</translation>
    </message>
    <message>
        <source>URL はループがすべてのマスを通るルール (フラグ f) の問題です。とびらにはこのルールがありません。</source>
        <translation>The URL asks for a loop through every cell (flag f), a rule Tobira does not have.</translation>
    </message>
    <message>
        <source>URL に盤面のサイズがありません。</source>
        <translation>The URL has no board size.</translation>
    </message>
    <message>
        <source>URL の</source>
        <translation>URL: </translation>
    </message>
    <message>
        <source>URL の盤面の %1 文字目 %2 が 0～9, a～q ではありません。</source>
        <translation>Character %1 of the URL&apos;s board, %2, is not 0 to 9 or a to q.</translation>
    </message>
    <message>
        <source>URL の盤面が %1 文字です。%2 × %3 の盤面には %4 文字が必要です。</source>
        <translation>The URL&apos;s board has %1 characters; a %2 × %3 board needs %4.</translation>
    </message>
    <message>
        <source>テキスト盤面として読めません (%1 行目 %2 文字目)。
</source>
        <translation>Not a text grid (line %1, column %2):
</translation>
    </message>
    <message>
        <source>テキスト盤面として読めません (%1 行目)。
</source>
        <translation>Not a text grid (line %1):
</translation>
    </message>
    <message>
        <source>テキスト盤面として読めません。
</source>
        <translation>Not a text grid:
</translation>
    </message>
    <message>
        <source>pzprv3 ファイルの %1 行目: </source>
        <translation>pzprv3 file, line %1: </translation>
    </message>
    <message>
        <source>%1の前でファイルが終わっています。</source>
        <translation>the file ends before %1.</translation>
    </message>
    <message>
        <source>pzprv3 ファイルではありません (1 行目が pzprv3 ではありません)。</source>
        <translation>not a pzprv3 file (the first line is not pzprv3).</translation>
    </message>
    <message>
        <source>パズルの種類</source>
        <translation>the puzzle type</translation>
    </message>
    <message>
        <source>パズルの種類 %1 はましゅ (mashu) ではありません。</source>
        <translation>the file is for the puzzle type %1, not mashu.</translation>
    </message>
    <message>
        <source>盤面のサイズ</source>
        <translation>the board size</translation>
    </message>
    <message>
        <source>ループがすべてのマスを通るルール (フラグ f) の問題です。とびらにはこのルールがありません。</source>
        <translation>the puzzle asks for a loop through every cell (flag f), a rule Tobira does not have.</translation>
    </message>
    <message>
        <source>%1が %2 個あります。%3 個のはずです。</source>
        <translation>%2 entries of %1 where %3 belong.</translation>
    </message>
    <message>
        <source>%1 番目の %2 </source>
        <translation>entry %1, %2, </translation>
    </message>
    <message>
        <source>は色の分からない丸です。とびらでは置けません。</source>
        <translation>is a circle of unknown colour, which Tobira cannot place.</translation>
    </message>
    <message>
        <source>はマス (. 1 2) ではありません。</source>
        <translation>is not a cell (. 1 2).</translation>
    </message>
    <message>
        <source>は線 (1 -1 0) ではありません。</source>
        <translation>is not a segment (1 -1 0).</translation>
    </message>
    <message>
        <source>マス</source>
        <translation>cells</translation>
    </message>
    <message>
        <source>横の線</source>
        <translation>horizontal segments</translation>
    </message>
    <message>
        <source>縦の線</source>
        <translation>vertical segments</translation>
    </message>
    <message>
        <source>%1 はマスの文字ではありません (空きマスは .、白丸は o か w、黒丸は x か b)。</source>
        <translation>%1 is not a cell (. for an empty cell, o or w for a white circle, x or b for a black one).</translation>
    </message>
    <message>
        <source>%1 マスの行があります。問題の横は %2～%3 マスです。</source>
        <translation>A row of %1 cells; a puzzle is %2 to %3 cells wide.</translation>
    </message>
    <message>
        <source>%1 マスの行です。最初の行 (%2 行目) は %3 マスです。</source>
        <translation>A row of %1 cells, but the first row (line %2) has %3.</translation>
    </message>
    <message>
        <source>行が %1 行を超えています。問題の縦は %2～%3 行です。</source>
        <translation>More than %1 rows; a puzzle has %2 to %3 rows.</translation>
    </message>
    <message>
        <source>マスの行がありません。</source>
        <translation>No rows of cells.</translation>
    </message>
    <message>
        <source>行が %1 行です。問題の縦は %2～%3 行です。</source>
        <translation>%1 rows; a puzzle has %2 to %3 rows.</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>記録</source>
        <translation>Solve Records</translation>
    </message>
    <message>
        <source>まだ解いた問題はありません。</source>
        <translation>No puzzle has been solved yet.</translation>
    </message>
    <message>
        <source>問題</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>最高記録</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>正解した回数</source>
        <translation>Solves</translation>
    </message>
    <message>
        <source>正解です！&#x3000;かかった時間は %1、ヒントは %2 回でした。</source>
        <translation>Correct! It took %1, with %2 hints.</translation>
    </message>
    <message>
        <source>この問題の最高記録は %1（%2 回目の正解）です。</source>
        <translation>Your best time for this puzzle is %1 (solve number %2).</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>この問題は成立していません   &#x3000;&#x3000; &#x3000;&#x3000;&#x3000;&#x3000;  </source>
        <translation>This puzzle contradicts itself</translation>
    </message>
    <message>
        <source>このプログラムでは解けません &#x3000;&#x3000; &#x3000;&#x3000;&#x3000;&#x3000;  </source>
        <translation>This program cannot solve it</translation>
    </message>
    <message>
        <source>問題が正常に読み込めません    &#x3000;&#x3000; &#x3000;&#x3000;&#x3000;&#x3000; </source>
        <translation>The puzzle could not be read</translation>
    </message>
    <message>
        <source>自動解析中！&#x3000;しばらくお待ちください&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Solving automatically... please wait</translation>
    </message>
    <message>
        <source>この問題は別解があります（○が線）&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Another solution exists (ring: its line)</translation>
    </message>
    <message>
        <source>正解です！&#x3000;ループが完成しました&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Correct! The loop is complete</translation>
    </message>
    <message>
        <source>線が一本も引かれていません&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>No line is drawn yet</translation>
    </message>
    <message>
        <source>線が枝分かれしています（赤い○の所）&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>The line branches (red rings)</translation>
    </message>
    <message>
        <source>白丸で線が曲がっています（赤い○の所）&#x3000;&#x3000;&#x3000;</source>
        <translation>A turn on a white circle (red rings)</translation>
    </message>
    <message>
        <source>黒丸で線がまっすぐです（赤い○の所）&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Straight on a black circle (red rings)</translation>
    </message>
    <message>
        <source>白丸の両隣で線がまっすぐです（赤い○の所）&#x3000;</source>
        <translation>No turn beside a white circle (red rings)</translation>
    </message>
    <message>
        <source>黒丸の隣で線が曲がっています（赤い○の所）&#x3000;</source>
        <translation>A turn beside a black circle (red rings)</translation>
    </message>
    <message>
        <source>線が通らない丸があります（赤い○の所）&#x3000;&#x3000;&#x3000;</source>
        <translation>A circle is not on the line (red rings)</translation>
    </message>
    <message>
        <source>線が途切れています（赤い○の所）&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>The line has a dead end (red rings)</translation>
    </message>
    <message>
        <source>ループが二つ以上あります（赤い線）&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>There is more than one loop (red lines)</translation>
    </message>
    <message>
        <source>解は一つだけです（厳密な判定）&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>One solution only (exact check)</translation>
    </message>
    <message>
        <source>別解があります（一つ目の解・赤い○で違う）&#x3000;</source>
        <translation>Several solutions: the first (red rings differ)</translation>
    </message>
    <message>
        <source>別解があります（二つ目の解・赤い○で違う）&#x3000;</source>
        <translation>Several solutions: the second (red rings differ)</translation>
    </message>
    <message>
        <source>この問題には解がありません&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>This puzzle has no solution</translation>
    </message>
    <message>
        <source>解は一つだけです（難度：規則だけで解ける）&#x3000;</source>
        <translation>One solution (grade: rules alone)</translation>
    </message>
    <message>
        <source>解は一つだけです（難度：仮定が一段必要）&#x3000;&#x3000;</source>
        <translation>One solution (grade: one level of trial)</translation>
    </message>
    <message>
        <source>解は一つだけです（難度：仮定が二段必要）&#x3000;&#x3000;</source>
        <translation>One solution (grade: two levels of trial)</translation>
    </message>
    <message>
        <source>解は一つだけです（自動解答では解けない）&#x3000;&#x3000;</source>
        <translation>One solution (beyond the auto solver)</translation>
    </message>
    <message>
        <source>内部エラー：二つの判定が食い違いました&#x3000;&#x3000;&#x3000;</source>
        <translation>Internal error: the two checks disagree</translation>
    </message>
    <message>
        <source>別解があります（厳密な判定）&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>More than one solution (exact check)</translation>
    </message>
    <message>
        <source>不要な丸を赤い○で示しました&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Unneeded circles are ringed in red</translation>
    </message>
    <message>
        <source>不要な丸はありません&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>No circle is unneeded</translation>
    </message>
    <message>
        <source>解がないので不要な丸を調べられません&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>No solution, so no circle can be judged</translation>
    </message>
    <message>
        <source>別解があるので不要な丸を調べられません&#x3000;&#x3000;&#x3000;</source>
        <translation>Several solutions, so no circle can be judged</translation>
    </message>
    <message>
        <source>一意にする丸は見つかりませんでした&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>No circle found that makes it unique</translation>
    </message>
    <message>
        <source>この問題はすでに一意です&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>This puzzle already has one solution</translation>
    </message>
    <message>
        <source>解がないので直せません&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>No solution, so it cannot be repaired</translation>
    </message>
    <message>
        <source>仮置きを除いて保存しました&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Saved without the trial moves</translation>
    </message>
    <message>
        <source>解は一つ（難度：規則だけで解ける・レベル１）</source>
        <translation>One solution (grade: rules alone; level 1)</translation>
    </message>
    <message>
        <source>解は一つ（難度：規則だけで解ける・レベル２）</source>
        <translation>One solution (grade: rules alone; level 2)</translation>
    </message>
    <message>
        <source>解は一つ（難度：規則だけで解ける・レベル３）</source>
        <translation>One solution (grade: rules alone; level 3)</translation>
    </message>
    <message>
        <source>解は一つ（難度：規則だけで解ける・レベル４）</source>
        <translation>One solution (grade: rules alone; level 4)</translation>
    </message>
    <message>
        <source>解は一つ（難度：規則だけで解ける・レベル５）</source>
        <translation>One solution (grade: rules alone; level 5)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が一段必要・レベル１）&#x3000;</source>
        <translation>One solution (grade: one level of trial; level 1)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が一段必要・レベル２）&#x3000;</source>
        <translation>One solution (grade: one level of trial; level 2)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が一段必要・レベル３）&#x3000;</source>
        <translation>One solution (grade: one level of trial; level 3)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が一段必要・レベル４）&#x3000;</source>
        <translation>One solution (grade: one level of trial; level 4)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が一段必要・レベル５）&#x3000;</source>
        <translation>One solution (grade: one level of trial; level 5)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が二段必要・レベル１）&#x3000;</source>
        <translation>One solution (grade: two levels of trial; level 1)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が二段必要・レベル２）&#x3000;</source>
        <translation>One solution (grade: two levels of trial; level 2)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が二段必要・レベル３）&#x3000;</source>
        <translation>One solution (grade: two levels of trial; level 3)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が二段必要・レベル４）&#x3000;</source>
        <translation>One solution (grade: two levels of trial; level 4)</translation>
    </message>
    <message>
        <source>解は一つ（難度：仮定が二段必要・レベル５）&#x3000;</source>
        <translation>One solution (grade: two levels of trial; level 5)</translation>
    </message>
    <message>
        <source>解は一つ（自動解答では解けない・レベル１）&#x3000;</source>
        <translation>One solution (beyond the auto solver; level 1)</translation>
    </message>
    <message>
        <source>解は一つ（自動解答では解けない・レベル２）&#x3000;</source>
        <translation>One solution (beyond the auto solver; level 2)</translation>
    </message>
    <message>
        <source>解は一つ（自動解答では解けない・レベル３）&#x3000;</source>
        <translation>One solution (beyond the auto solver; level 3)</translation>
    </message>
    <message>
        <source>解は一つ（自動解答では解けない・レベル４）&#x3000;</source>
        <translation>One solution (beyond the auto solver; level 4)</translation>
    </message>
    <message>
        <source>解は一つ（自動解答では解けない・レベル５）&#x3000;</source>
        <translation>One solution (beyond the auto solver; level 5)</translation>
    </message>
</context>
</TS>
