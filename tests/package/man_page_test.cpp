// The manual pages list exactly the commands and options that the programs'
// own --help lists: a command or an option added to a program fails here
// until its manual page describes it, and one that is gone fails until the
// page drops it. The help output is the independent side: it is what the
// programs parse.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Options = std::set<std::string>;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Output {
  int status;
  std::string text;
};

// Runs a shell command line and keeps its standard output. A program that
// starts instead of printing its help is stopped after a while.
Output RunShell(const std::string& commandLine) {
  std::string text;
  FILE* pipe = popen(("timeout 60 " + commandLine).c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

Output Help(const std::string& program, const std::string& command = "") {
  std::string line = "'" + program + "'";
  if (!command.empty()) line += " " + command;
  return RunShell(line + " --help 2>/dev/null");
}

// The options of a help text: the lines that start (after blanks) with a
// dash name the options up to the first two blanks, as getopt-style help and
// Qt's help both print them ("  -h, --help   show...", "      --out FILE").
Options HelpOptions(const std::string& help) {
  Options options;
  static const std::regex kOption(R"(^\s+(-[^ ].*?)(\s\s|$))");
  static const std::regex kName(R"(--?[A-Za-z0-9][A-Za-z0-9-]*)");
  for (const std::string& line : Lines(help)) {
    std::smatch m;
    if (!std::regex_search(line, m, kOption)) continue;
    const std::string names = m[1].str();
    for (std::sregex_iterator it(names.begin(), names.end(), kName), end; it != end; ++it) {
      // "--out FILE": FILE is the value, not an option.
      const auto at = static_cast<size_t>(it->position());
      if (at == 0 || names[at - 1] == ' ' || names[at - 1] == ',') options.insert(it->str());
    }
  }
  return options;
}

// The commands listed under "Commands:" in the program's help.
std::set<std::string> HelpCommands(const std::string& help) {
  std::set<std::string> commands;
  bool listing = false;
  for (const std::string& line : Lines(help)) {
    if (line == "Commands:") {
      listing = true;
    } else if (listing && line.empty()) {
      break;
    } else if (listing) {
      std::istringstream words(line);
      std::string name;
      words >> name;
      commands.insert(name);
    }
  }
  return commands;
}

// A manual page's Markdown source: the options of each section ("# OPTIONS")
// and of each command under "# COMMANDS" ("### solve ..."), read from the
// terms of its definition lists, which are the lines starting with "**-".
struct ManPage {
  std::map<std::string, Options> sections;
  std::map<std::string, Options> commands;
};

ManPage ReadManPage(const std::string& path) {
  ManPage page;
  static const std::regex kTermOption(R"(\*\*(--?[A-Za-z0-9][A-Za-z0-9-]*)\*\*)");
  std::string section;
  std::string command;
  for (const std::string& line : Lines(ReadFile(path))) {
    if (line.rfind("# ", 0) == 0) {
      section = line.substr(2);
      command.clear();
      page.sections[section];
    } else if (line.rfind("### ", 0) == 0 && section == "COMMANDS") {
      std::istringstream words(line.substr(4));
      words >> command;
      page.commands[command];
    } else if (line.rfind("**-", 0) == 0) {
      Options& options = command.empty() ? page.sections[section] : page.commands[command];
      for (std::sregex_iterator it(line.begin(), line.end(), kTermOption), end; it != end; ++it) {
        options.insert((*it)[1].str());
      }
    }
  }
  return page;
}

std::set<std::string> Keys(const std::map<std::string, Options>& map) {
  std::set<std::string> keys;
  for (const auto& [key, value] : map) keys.insert(key);
  return keys;
}

const std::string kCliPage = std::string(TOBIRA_DOC_DIR) + "/tobira-cli.6.md";

TEST(HelpOptions, ReadsTheOptionNamesOfGetoptAndQtHelp) {
  // Written out by hand from the programs' help today.
  const std::string help =
      "Usage: tobira-cli solve [OPTION]... PUZZLE\n"
      "Options:\n"
      "      --json   print one JSON object: status, lineCount, openCells,\n"
      "               one string per row (implies --stats), -1 crosses\n"
      "      --reference\n"
      "      --out FILE\n"
      "  -o, --to url|pearl  the kind\n"
      "  -h, --help   show this help and exit\n"
      "オプション:\n"
      "  --help-all     Displays help including Qt specific options.\n"
      "  -v, --version  バージョン情報を表示する。\n";
  EXPECT_EQ(HelpOptions(help), (Options{"--json", "--reference", "--out", "-o", "--to", "-h",
                                        "--help", "--help-all", "-v", "--version"}));
}

TEST(TobiraCliManPage, DescribesEveryCommandOfTheHelp) {
  const Output help = Help(TOBIRA_CLI);
  ASSERT_EQ(help.status, 0);
  std::set<std::string> commands = HelpCommands(help.text);
  ASSERT_FALSE(commands.empty()) << help.text;
#ifndef TOBIRA_APP
  // Built without the desktop program, tobira-cli has no print or book
  // command (both draw); the page describes the one the package ships.
  commands.insert("print");
  commands.insert("book");
#endif
  EXPECT_EQ(Keys(ReadManPage(kCliPage).commands), commands)
      << "doc/tobira-cli.6.md needs a \"### COMMAND\" part under COMMANDS for each command of "
         "tobira-cli --help, and none other";
}

TEST(TobiraCliManPage, ListsTheOptionsOfEachCommand) {
  const ManPage page = ReadManPage(kCliPage);
  const Output list = Help(TOBIRA_CLI);
  ASSERT_EQ(list.status, 0);
  for (const std::string& command : HelpCommands(list.text)) {
    SCOPED_TRACE("tobira-cli " + command);
    const Output help = Help(TOBIRA_CLI, command);
    ASSERT_EQ(help.status, 0);
    const auto described = page.commands.find(command);
    ASSERT_NE(described, page.commands.end());
    EXPECT_EQ(described->second, HelpOptions(help.text))
        << "the options under \"### " << command << "\" in doc/tobira-cli.6.md differ from "
        << "tobira-cli " << command << " --help";
  }
}

TEST(TobiraCliManPage, ListsTheProgramsOwnOptions) {
  const Output help = Help(TOBIRA_CLI);
  ASSERT_EQ(help.status, 0);
  const ManPage page = ReadManPage(kCliPage);
  ASSERT_TRUE(page.sections.count("OPTIONS"));
  EXPECT_EQ(page.sections.at("OPTIONS"), HelpOptions(help.text));
}

#ifdef TOBIRA_APP
TEST(TobiraManPage, ListsTheOptionsOfTheHelp) {
  const Output help = Help(TOBIRA_APP);
  ASSERT_EQ(help.status, 0);
  const Options options = HelpOptions(help.text);
  ASSERT_TRUE(options.count("--help-all")) << help.text;
  const ManPage page = ReadManPage(std::string(TOBIRA_DOC_DIR) + "/tobira.6.md");
  ASSERT_TRUE(page.sections.count("OPTIONS"));
  EXPECT_EQ(page.sections.at("OPTIONS"), options);
}

TEST(TobiraManPage, HelpAllPrintsQtsOptionsAndExits) {
  const Output help = RunShell(std::string("'") + TOBIRA_APP + "' --help-all 2>/dev/null");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(HelpOptions(help.text).count("--platform")) << help.text;
}
#endif

}  // namespace
