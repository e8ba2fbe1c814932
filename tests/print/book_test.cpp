// tobira-cli book: the pages of a book, their text, and a board on a page
// of the book against the single printed page of the same puzzle, scaled.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "cli/print_command.h"
#include "tests/cli/run_command.h"
#include "tests/print/pixels.h"
#include "tests/support/published_puzzles.h"

namespace tobira::cli {
namespace {

using tobira::testing::RunCommand;

const std::string kPuzzles = tobira::testing::PublishedPuzzleDir();

// A 6 x 6 grid with a white circle in a corner: the loop must turn in a
// corner cell, so it cannot pass the circle straight; no solution.
constexpr const char* kCornerWhite =
    "o.....\n......\n......\n......\n......\n......\n";

class BookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    if (QStringLiteral(TOBIRA_PDFTOPPM).isEmpty() || QStringLiteral(TOBIRA_PDFINFO).isEmpty() ||
        QStringLiteral(TOBIRA_PDFTOTEXT).isEmpty()) {
      GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo, pdftotext) are not installed";
    }
  }
  std::string Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string Write(const std::string& name, const std::string& text) {
    QFile f(QString::fromStdString(Path(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
    return Path(name);
  }
  static QString Run(const char* program, const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(program), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  static int Pages(const std::string& pdf) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(Run(TOBIRA_PDFINFO, {QString::fromStdString(pdf)}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  // Page `page` (from 1) at 10 pixels a millimetre, without smoothing.
  QImage Page(const std::string& pdf, int page) {
    const QString base = QString::fromStdString(pdf) + "-" + QString::number(page);
    Run(TOBIRA_PDFTOPPM, {"-r", "254", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", "-f",
                          QString::number(page), "-l", QString::number(page),
                          QString::fromStdString(pdf), base});
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir dir_;
};

TEST_F(BookTest, PagesAreTheTitleThePuzzlesAndTheSolutions) {
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(Write("p" + std::to_string(i) + ".txt", kCornerWhite));
  struct Case {
    std::vector<std::string> options;
    int pages;  // counted by hand: the title, ceil(10 / per page), ceil(10 / 6)
  };
  const Case cases[] = {
      {{"--per-page", "4", "--solutions", "--title", "T"}, 1 + 3 + 2},
      {{"--per-page", "6"}, 2},
      {{"--per-page", "1", "--solutions"}, 10 + 2},
      {{"--per-page", "2", "--paper", "a5", "--numbers"}, 5},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = ten;
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", Path("book.pdf")});
    const auto r = RunCommand(RunBook, "book", args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pages(Path("book.pdf")), c.pages) << c.options[1];
  }
}

TEST_F(BookTest, TextSaysTitleNumbersSizesAndNotes) {
  // A folder of three puzzles, read in the order of their names.
  QDir(QString::fromStdString(Path(""))).mkdir("set");
  Write("set/b.txt", "o......\n.......\n.......\n.......\n.......\n.......\n");
  Write("set/a.txt", kCornerWhite);
  Write("set/c.txt", std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                         std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                         std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                         std::string(8, '.') + "\n");
  const auto r = RunCommand(RunBook, "book",
                            {Path("set"), "--solutions", "--title", "Tobira test book", "--numbers",
                             "--per-page", "2", "-o", Path("book.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Both corner puzzles have no solution, and the empty 8 x 7 board has
  // many loops: each gets its warning.
  EXPECT_NE(r.err.find("puzzle 1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("several solutions"), std::string::npos) << r.err;
  const QString text = Run(TOBIRA_PDFTOTEXT, {"-layout", QString::fromStdString(Path("book.pdf")), "-"});
  const QStringList pages = text.split(QChar('\f'));
  ASSERT_GE(pages.size(), 4) << text.toStdString();
  EXPECT_TRUE(pages[0].contains("Tobira test book"));
  EXPECT_TRUE(pages[0].contains("3 puzzles"));
  // Page 2: puzzles 1 (a.txt, 6 x 6) and 2 (b.txt, 7 x 6); page 3: puzzle 3.
  const QString simplified1 = pages[1].simplified();
  EXPECT_TRUE(simplified1.contains(QString::fromUtf8("1 6 × 6"))) << simplified1.toStdString();
  EXPECT_TRUE(simplified1.contains(QString::fromUtf8("2 7 × 6"))) << simplified1.toStdString();
  EXPECT_TRUE(pages[2].simplified().contains(QString::fromUtf8("3 8 × 7")));
  // The solutions' page, numbered 4.
  const QString solutions = pages[3].simplified();
  EXPECT_TRUE(solutions.contains("Solutions"));
  EXPECT_TRUE(solutions.contains("1 no solution"));
  EXPECT_TRUE(solutions.contains("2 no solution"));
  EXPECT_TRUE(solutions.contains("3 several solutions"));
  EXPECT_TRUE(solutions.contains(QRegularExpression("\\b4$"))) << solutions.toStdString();
}

// The darkness of the image at a coarse grid, for comparing drawings at
// different scales: each value is the share of dark pixels in one block.
std::vector<double> Coarse(const QImage& image, int blocksX, int blocksY) {
  std::vector<double> v;
  for (int by = 0; by < blocksY; ++by) {
    for (int bx = 0; bx < blocksX; ++bx) {
      const int x0 = bx * image.width() / blocksX, x1 = (bx + 1) * image.width() / blocksX;
      const int y0 = by * image.height() / blocksY, y1 = (by + 1) * image.height() / blocksY;
      int dark = 0, all = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
      v.push_back(all ? double(dark) / all : 0);
    }
  }
  return v;
}

double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST_F(BookTest, BoardIsThePrintedPagesBoardScaled) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const std::string puzzle = kPuzzles + "/p002-10x10.txt";
  const std::string other = kPuzzles + "/p003-10x10.txt";
  ASSERT_EQ(RunCommand(RunPrint, "print", {puzzle, Path("page.pdf")}).status, 0);
  ASSERT_EQ(RunCommand(RunPrint, "print", {other, Path("other.pdf")}).status, 0);
  ASSERT_EQ(RunCommand(RunBook, "book", {puzzle, "--per-page", "4", "-o", Path("book.pdf")}).status,
            0);
  const QImage page = Page(Path("page.pdf"), 1);
  const QImage otherPage = Page(Path("other.pdf"), 1);
  const QImage book = Page(Path("book.pdf"), 1);
  ASSERT_FALSE(page.isNull());
  ASSERT_FALSE(book.isNull());
  // The printed board starts 30 mm below the top of the printable area,
  // under the heading; the book's board 5 mm below its caption, in the
  // upper left quarter of the page (15 mm margins).
  const QRect printedArea(0, 300, page.width(), page.height() - 300);
  const QRect bookArea(0, 150 + 50, book.width() / 2, book.height() / 2 - 200);
  const QRect printed = pixels::BoundsOf(page, Qt::black, printedArea);
  const QRect inBook = pixels::BoundsOf(book, Qt::black, bookArea);
  ASSERT_FALSE(printed.isNull());
  ASSERT_FALSE(inBook.isNull());
  // 10 mm cells on the printed page; 8.5 mm in the book's quarter of A4
  // (the largest half millimetre within 87 mm / 10 cells): 100 and 85 mm.
  EXPECT_NEAR(printed.width(), 1000, 4);
  EXPECT_NEAR(inBook.width(), 850, 4);
  EXPECT_NEAR(inBook.height(), inBook.width(), 4);
  const std::vector<double> expected =
      Coarse(page.copy(printed).scaled(inBook.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
             40, 40);
  const std::vector<double> actual = Coarse(book.copy(inBook), 40, 40);
  const double same = MeanDifference(expected, actual);
  const double different =
      MeanDifference(Coarse(otherPage.copy(printed).scaled(inBook.size()), 40, 40), actual);
  EXPECT_LT(same, 0.02);
  // Another puzzle's board differs by far more: the comparison sees circles.
  EXPECT_GT(different, 4 * same);
}

TEST_F(BookTest, UnusableArgumentsWriteNothing) {
  const std::string good = Write("good.txt", kCornerWhite);
  const std::string bad = Write("bad.txt", "this is no puzzle\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{good, "--per-page", "3", "-o", Path("x.pdf")}, "--per-page"},
      {{good, "--paper", "a3", "-o", Path("x.pdf")}, "--paper"},
      {{good}, "-o BOOK.pdf"},
      {{good, bad, "-o", Path("x.pdf")}, "bad.txt"},
      {{"-o", Path("x.pdf")}, "missing PUZZLE"},
  };
  for (const Case& c : cases) {
    const auto r = RunCommand(RunBook, "book", c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("x.pdf"))));
  }
}

}  // namespace
}  // namespace tobira::cli
