// The printed page as it comes out of a PDF printer, rasterised at 254 dpi so
// that one pixel is 0.1 mm; print preview against print; the printer setup
// holding for later commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "app/page_setup_dialog.h"
#include "app/print_commands.h"
#include "board/puzzle_state.h"
#include "render/print_page.h"
#include "render/qt/qt_print_page.h"
#include "tests/print/pixels.h"
#include "tests/print/preview_shot.h"
#include "tests/support/empty_board.h"

namespace tobira::app {
namespace {

using tobira::testing::EmptyBoard;

using pixels::BoundsOf;
using pixels::CountOf;
using pixels::Is;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// Rasterises the first page of a PDF with one pixel per 0.1 mm, without
// antialiasing, so every pixel is black or white.
QImage Rasterise(const QString& pdf) {
  const QString base = pdf + "-page";
  QProcess process;
  process.start(QStringLiteral(TOBIRA_PDFTOPPM),
                {"-r", "254", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", "-f", "1",
                 "-l", "1", pdf, base});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QImage();
  return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

void SetUpPdfPrinter(QPrinter& printer, const QString& file, bool noMargins) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (noMargins) printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setOutputFileName(file);
}

// Counts the pages of a PDF through pdfinfo's neighbour, pdftoppm: renders
// page 2 and expects it to be missing.
bool HasSecondPage(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral(TOBIRA_PDFTOPPM),
                {"-r", "10", "-png", "-f", "2", "-l", "2", pdf, pdf + "-second"});
  process.waitForFinished(30000);
  return !QDir(QFileInfo(pdf).path())
              .entryList({QFileInfo(pdf).fileName() + "-second*"})
              .isEmpty();
}

// A board with a white circle in cell (0, 0), a black one in cell (1, 0),
// and a line between cells (0, 1) and (0, 2).
PuzzleState SampleBoard(int w, int h) {
  PuzzleState state = EmptyBoard(w, h);
  state.Cell(1, 1) = CELL_WHITE;
  state.Cell(3, 1) = CELL_BLACK;
  state.Cell(1, 4) = EDGE_LINE;
  return state;
}

class PrintOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    if (QStringLiteral(TOBIRA_PDFTOPPM).isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QImage RenderPage(const PuzzleState& state, const QString& name, bool noMargins = true,
                    const BoardMarks& marks = {}) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, Path(name), noMargins);
    EXPECT_TRUE(render::PaintPrintedPage(state, printer, render::PageUse::Print, marks));
    return Rasterise(Path(name));
  }

  QTemporaryDir dir_;
};

struct Layout {
  int w, h, s;
};

// Corners, pen, circles and a segment of the page, for the three cell sizes.
TEST_F(PrintOutputTest, BoardGeometryOnThePage) {
  const Layout layouts[] = {{6, 6, 100}, {17, 23, 100}, {23, 31, 75},
                            {18, 10, 75}, {31, 45, 50}, {24, 6, 50}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(::testing::Message() << l.w << " x " << l.h);
    const QImage page =
        RenderPage(SampleBoard(l.w, l.h), QString("board-%1x%2.pdf").arg(l.w).arg(l.h));
    ASSERT_FALSE(page.isNull());
    if (qEnvironmentVariableIsSet("TOBIRA_KEEP_PRINT_PAGES")) {
      page.save(qEnvironmentVariable("TOBIRA_KEEP_PRINT_PAGES") +
                QString("/board-%1x%2.png").arg(l.w).arg(l.h));
    }
    // A4 at 0.1 mm a pixel (the height rounds up from 296.97 mm).
    EXPECT_EQ(page.width(), 2100);
    EXPECT_NEAR(page.height(), 2970, 1);
    const int right = 100 + l.w * l.s;
    const int bottom = 300 + l.h * l.s;
    // The board: the pen is centred on each outline, one unit either side.
    EXPECT_EQ(BoundsOf(page, kBlack, QRect(50, 280, 2050, 2690)),
              QRect(QPoint(99, 299), QPoint(right, bottom)));
    // Pen 0.2 mm: the left border, halfway down the third row (no circle,
    // no segment there).
    const int row = 300 + 2 * l.s + l.s / 4;
    EXPECT_TRUE(Is(page, 98, row, kWhite));
    EXPECT_TRUE(Is(page, 99, row, kBlack));
    EXPECT_TRUE(Is(page, 100, row, kBlack));
    EXPECT_TRUE(Is(page, 101, row, kWhite));
    // A grid line between two columns is 2 or 3 pixels, never more.
    const int between = CountOf(page, kBlack, QRect(100 + l.s - 5, row, 10, 1));
    EXPECT_GE(between, 2);
    EXPECT_LE(between, 3);

    // The white circle in cell (0, 0): a ring across the middle row of its
    // box, 1 mm inside the square; the middle stays white.
    const int d = l.s - 20;  // nominal diameter
    const int centreX = 100 + l.s / 2;
    const int centreY = 300 + l.s / 2;
    // Its outline runs on the box, so the ring is d across from pen middle
    // to pen middle and d + 2 from outer edge to outer edge.
    const QRect ring = BoundsOf(page, kBlack, QRect(102, 302, l.s - 4, l.s - 4));
    EXPECT_EQ(ring.left(), 100 + 10 - 1);
    EXPECT_EQ(ring.top(), 300 + 10 - 1);
    EXPECT_NEAR(ring.width(), d + 2, 1);
    EXPECT_NEAR(ring.height(), d + 2, 1);
    EXPECT_TRUE(Is(page, centreX, centreY, kWhite));
    // The black circle in cell (1, 0): a disc of the same size, filled.
    const QRect disc = BoundsOf(page, kBlack, QRect(102 + l.s, 302, l.s - 4, l.s - 4));
    EXPECT_EQ(disc.left(), 100 + l.s + 10 - 1);
    EXPECT_NEAR(disc.width(), d + 2, 1);
    EXPECT_NEAR(disc.height(), d + 2, 1);
    EXPECT_TRUE(Is(page, centreX + l.s, centreY, kBlack));
    // Filled without antialiasing, every pixel the disc touches is black:
    // about half a pixel more all round.
    const double discArea = 3.14159 * (d + 3) * (d + 3) / 4;
    EXPECT_NEAR(CountOf(page, kBlack, disc), discArea, 0.03 * discArea);

    // The segment from the centre of cell (0, 1) down to the centre of cell
    // (0, 2), two pixels wide, with round ends one pixel past each centre.
    const int top = 300 + l.s + l.s / 2;
    const int end = 300 + 2 * l.s + l.s / 2;
    const QRect segment =
        BoundsOf(page, kBlack, QRect(centreX - 6, top - 6, 12, 4 + l.s / 2 - 12));
    EXPECT_EQ(segment.left(), centreX - 1);
    EXPECT_EQ(segment.right(), centreX);
    EXPECT_GE(segment.top(), top - 2);
    EXPECT_LE(segment.top(), top - 1);
    EXPECT_TRUE(Is(page, centreX, end, kBlack));
    EXPECT_TRUE(Is(page, centreX, end + 2, kWhite));
    EXPECT_TRUE(Is(page, centreX - 1, top - 3, kWhite));
    EXPECT_FALSE(HasSecondPage(Path(QString("board-%1x%2.pdf").arg(l.w).arg(l.h))));
  }
}

// The ring where two solutions differ, right of cell (0, 0) of a 6 x 6
// board: the 10 mm cell centred on the edge's middle, 20 mm in and 35 mm
// down, so from (150, 300) to (250, 400) in pixels of 0.1 mm, with the
// 0.7 mm red pen on that outline.
TEST_F(PrintOutputTest, RingsWhereTwoSolutionsDifferPrintInRed) {
  const QColor red(255, 0, 0);
  const QImage plain = RenderPage(SampleBoard(6, 6), "plain.pdf");
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(CountOf(plain, red), 0);
  BoardMarks marks;
  marks.differenceEdges = {{2, 1}};
  const QImage page = RenderPage(SampleBoard(6, 6), "rings.pdf", true, marks);
  ASSERT_FALSE(page.isNull());
  const QRect ring = BoundsOf(page, red);
  EXPECT_NEAR(ring.left(), 150 - 3, 2);
  EXPECT_NEAR(ring.top(), 300 - 3, 2);
  EXPECT_NEAR(ring.right(), 250 + 3, 2);
  EXPECT_NEAR(ring.bottom(), 400 + 3, 2);
  // The pen across the ring's left end, halfway down: 7 pixels.
  EXPECT_NEAR(CountOf(page, red, QRect(140, 350, 20, 1)), 7, 1);
}

TEST_F(PrintOutputTest, HeadingSitsTwentyMillimetresInAndFifteenDown) {
  const QImage page = RenderPage(EmptyBoard(6, 6), "heading.pdf");
  ASSERT_FALSE(page.isNull());
  const QRect heading = BoundsOf(page, kBlack, QRect(0, 0, 2100, 290));
  ASSERT_FALSE(heading.isNull());
  SCOPED_TRACE(::testing::Message() << "heading ink " << heading.left() << "," << heading.top()
                                    << " to " << heading.right() << "," << heading.bottom());
  // The 10 mm character cell runs from 15 mm to 25 mm down; the letters lie
  // inside it, upright, starting at 20 mm from the left.
  EXPECT_GE(heading.top(), 150);
  EXPECT_LE(heading.top(), 170);
  EXPECT_LE(heading.bottom(), 250);
  EXPECT_GE(heading.height(), 70);
  EXPECT_GE(heading.left(), 200);
  EXPECT_LE(heading.left(), 240);
  // Three letters about a cell wide each.
  EXPECT_GE(heading.width(), 200);
  EXPECT_LE(heading.width(), 320);
  // Italic: the letters lean right.
  int topLeft = INT32_MAX, bottomLeft = INT32_MAX;
  for (int x = heading.left(); x <= heading.right(); ++x) {
    for (int y = heading.top(); y < heading.top() + heading.height() / 3; ++y)
      if (Is(page, x, y, kBlack)) topLeft = std::min(topLeft, x);
    for (int y = heading.bottom() - heading.height() / 3; y <= heading.bottom(); ++y)
      if (Is(page, x, y, kBlack)) bottomLeft = std::min(bottomLeft, x);
  }
  EXPECT_GT(topLeft, bottomLeft);
  if (qEnvironmentVariableIsSet("TOBIRA_KEEP_PRINT_PAGES")) {
    page.save(qEnvironmentVariable("TOBIRA_KEEP_PRINT_PAGES") + "/heading.png");
  }
  // Nothing else above the board.
  EXPECT_EQ(CountOf(page, kBlack, QRect(0, 0, 2100, 140)), 0);
  EXPECT_EQ(CountOf(page, kBlack, QRect(0, 260, 2100, 30)), 0);
}

TEST_F(PrintOutputTest, PageStartsAtThePrintableAreaOfThePaper) {
  // With the printer's own margins the page moves with the printable area.
  QPrinter probe(QPrinter::HighResolution);
  SetUpPdfPrinter(probe, Path("probe.pdf"), false);
  const QPointF margin = probe.pageRect(QPrinter::Millimeter).topLeft() * 10.0;
  const QImage page = RenderPage(SampleBoard(6, 6), "margins.pdf", false);
  ASSERT_FALSE(page.isNull());
  const QRect board = BoundsOf(page, kBlack, QRect(50, 280, 2050, 2690));
  EXPECT_NEAR(board.left(), margin.x() + 99, 1);
  EXPECT_NEAR(board.top(), margin.y() + 299, 1);
  EXPECT_NEAR(board.right(), margin.x() + 699, 1);
  EXPECT_NEAR(board.bottom(), margin.y() + 899, 1);
}

}  // namespace
}  // namespace tobira::app

namespace tobira::app {
namespace {

// Finds the page in a preview picture: the largest white area.
QRect PageIn(const QImage& preview) { return BoundsOf(preview, kWhite); }

// Drawn (dark) pixels of a picture, as fractions of the page.
QRectF InkOnPage(const QImage& image, const QRect& page) {
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (int y = page.top(); y <= page.bottom(); ++y) {
    for (int x = page.left(); x <= page.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
    }
  }
  if (maxX < 0) return QRectF();
  const double w = page.width();
  const double h = page.height();
  return QRectF(QPointF((minX - page.left()) / w, (minY - page.top()) / h),
                QPointF((maxX + 1 - page.left()) / w, (maxY + 1 - page.top()) / h));
}

// Mean difference of grey levels between the preview's page and a page
// raster scaled to the preview's size.
double MeanDifference(const QImage& preview, const QRect& page, const QImage& raster) {
  const QImage scaled = raster.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      sum += std::abs(qGray(preview.pixel(page.left() + x, page.top() + y)) -
                      qGray(scaled.pixel(x, y)));
  return sum / (page.width() * page.height());
}

// Runs a modal dialog's test from inside its event loop; a guard rejects
// whatever dialog is still open after a few seconds so no test can hang.
template <typename F>
void WhenModal(F&& f) {
  QTimer::singleShot(0, [f = std::forward<F>(f)]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    f(modal);
  });
  QTimer::singleShot(5000, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
}

class PrintCommandsTest : public PrintOutputTest {};

TEST_F(PrintCommandsTest, PrintDialogThenOnePageOfTheBoard) {
  const PuzzleState state = SampleBoard(18, 10);
  PrintCommands commands(nullptr, state);
  SetUpPdfPrinter(commands.Printer(), Path("printed.pdf"), false);
  bool sawDialog = false;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    dialog->accept();
  });
  commands.Print();
  EXPECT_TRUE(sawDialog);
  const QImage printed = Rasterise(Path("printed.pdf"));
  ASSERT_FALSE(printed.isNull());
  EXPECT_FALSE(HasSecondPage(Path("printed.pdf")));
  // Exactly the page the drawing gives on the same printer.
  EXPECT_EQ(printed, RenderPage(state, "direct.pdf", false));
}

TEST_F(PrintCommandsTest, CancelledPrintDialogPrintsNothing) {
  const PuzzleState state = SampleBoard(6, 6);
  PrintCommands commands(nullptr, state);
  SetUpPdfPrinter(commands.Printer(), Path("cancelled.pdf"), false);
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  commands.Print();
  EXPECT_FALSE(QFileInfo::exists(Path("cancelled.pdf")));
}

TEST_F(PrintCommandsTest, PreviewShowsThePageThatPrintingProduces) {
  const PuzzleState state = SampleBoard(18, 10);
  PrintCommands commands(nullptr, state);
  SetUpPdfPrinter(commands.Printer(), Path("unused.pdf"), false);
  QImage preview;
  int pages = -1;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    preview = pixels::PreviewShot(dialog, {900, 1200});
    pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
    dialog->reject();
  });
  commands.Preview();
  EXPECT_EQ(pages, 1);
  ASSERT_FALSE(preview.isNull());
  preview.save(Path("preview.png"));
  if (qEnvironmentVariableIsSet("TOBIRA_KEEP_PRINT_PAGES")) {
    preview.save(qEnvironmentVariable("TOBIRA_KEEP_PRINT_PAGES") + "/preview.png");
  }

  const QImage printed = RenderPage(state, "printed.pdf", false);
  const QImage other = RenderPage(SampleBoard(10, 10), "other.pdf", false);
  const QRect page = PageIn(preview);
  ASSERT_GT(page.width(), 300);
  // Same paper shape, same drawing in the same place.
  EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01);
  const QRectF previewInk = InkOnPage(preview, page);
  const QRectF printedInk = InkOnPage(printed, printed.rect());
  const double onePixel = 1.5 / page.width();
  EXPECT_NEAR(previewInk.left(), printedInk.left(), onePixel);
  EXPECT_NEAR(previewInk.top(), printedInk.top(), onePixel);
  EXPECT_NEAR(previewInk.right(), printedInk.right(), onePixel);
  EXPECT_NEAR(previewInk.bottom(), printedInk.bottom(), onePixel);
  const double same = MeanDifference(preview, page, printed);
  const double different = MeanDifference(preview, page, other);
  EXPECT_LT(same, different / 2) << same << " vs " << different;
}

// Print, print to a file and the preview all ask the window what it shows
// over the board when they draw the page, and ring the same edges.
TEST_F(PrintCommandsTest, PrintAndPreviewRingTheEdgesTheViewRings) {
  const QColor red(255, 0, 0);
  const PuzzleState state = SampleBoard(6, 6);
  BoardMarks marks;
  marks.differenceEdges = {{2, 1}, {3, 4}};
  PrintCommands commands(nullptr, state, [&marks] { return marks; });
  SetUpPdfPrinter(commands.Printer(), Path("printed.pdf"), false);
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  commands.Print();
  const QImage printed = Rasterise(Path("printed.pdf"));
  ASSERT_FALSE(printed.isNull());
  EXPECT_GT(CountOf(printed, red), 1000);
  EXPECT_EQ(printed, RenderPage(state, "direct.pdf", false, marks));
  commands.PrintToFile(Path("file.pdf"));
  EXPECT_EQ(Rasterise(Path("file.pdf")), printed);

  // The preview's page, scaled down and smoothed: reddish pixels, and none
  // once the view shows no rings.
  auto previewRed = [&] {
    QImage shot;
    WhenModal([&](QWidget* modal) {
      shot = pixels::PreviewShot(modal, {900, 1200});
      static_cast<QDialog*>(modal)->reject();
    });
    commands.Preview();
    EXPECT_FALSE(shot.isNull());
    return pixels::CountLooksRed(shot);
  };
  EXPECT_GT(previewRed(), 20);
  marks = BoardMarks{};
  EXPECT_EQ(previewRed(), 0);
}

// The preview at the usual zooms shows every line of the page: on an empty
// 31 x 45 board a row across the board's middle crosses the 32 lines between
// and around its columns, a column down it the 46 around its rows.
TEST_F(PrintCommandsTest, PreviewShowsEveryLineAtTheUsualZooms) {
  PuzzleState state;
  state.boardWidth = 31;
  state.boardHeight = 45;
  ClearBoard(state);
  state.layoutState = 2;
  PrintCommands commands(nullptr, state);
  SetUpPdfPrinter(commands.Printer(), Path("unused.pdf"), false);
  // Dark runs along a line of the grab, inside the board's ink.
  auto runs = [](const QImage& image, QPoint from, QPoint step, int count) {
    int n = 0;
    bool dark = false;
    for (int i = 0; i < count; ++i) {
      const QPoint p = from + i * step;
      const bool d = qGray(image.pixel(p)) < 160;
      if (d && !dark) ++n;
      dark = d;
    }
    return n;
  };
  for (const double zoom : {0.388, 0.519, 0.624, 1.10}) {
    QImage preview;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->resize(1200, 1400);
      auto* widget = dialog->findChild<QPrintPreviewWidget*>();
      ASSERT_NE(widget, nullptr);
      widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
      widget->setZoomFactor(zoom);
      widget->updatePreview();
      QApplication::processEvents();
      preview = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
      dialog->reject();
    });
    commands.Preview();
    ASSERT_FALSE(preview.isNull()) << zoom;
    if (qEnvironmentVariableIsSet("TOBIRA_KEEP_PRINT_PAGES")) {
      preview.save(qEnvironmentVariable("TOBIRA_KEEP_PRINT_PAGES") +
                   QStringLiteral("/preview-%1.png").arg(int(zoom * 1000)));
    }
    const QRect page = PageIn(preview);
    // The board is the page's ink below the heading: its box from the ink
    // of the page's lower two thirds, where there is only the board.
    const QRect lower(page.left(), page.top() + page.height() / 3, page.width(),
                      page.height() * 2 / 3 - 2);
    const QRectF ink = InkOnPage(preview, lower);
    const QRect board(lower.left() + int(ink.left() * lower.width()), lower.top(),
                      int(ink.width() * lower.width()) + 1, lower.height());
    ASSERT_GT(board.width(), 20) << zoom;
    // Rows a little apart, so one of them misses every line across.
    int across = 0;
    for (int dy = 0; dy < 4; ++dy) {
      across = std::max(across, runs(preview, QPoint(board.left() - 2, board.center().y() + dy),
                                     QPoint(1, 0), board.width() + 4));
    }
    EXPECT_EQ(across, 32) << "zoom " << zoom;
  }
}

}  // namespace
}  // namespace tobira::app

namespace tobira::app {
namespace {

TEST_F(PrintCommandsTest, PaperChosenInSetupHoldsForLaterPreviewsAndPrints) {
  const PuzzleState state = SampleBoard(6, 6);
  PrintCommands commands(nullptr, state);
  SetUpPdfPrinter(commands.Printer(), Path("letter.pdf"), false);
  bool sawSetup = false;
  // A PDF printer gets the program's own page setup.
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CPageSetupDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paper"));
    ASSERT_NE(paper, nullptr);
    const int letter = paper->findText(QStringLiteral("Letter"));
    ASSERT_GE(letter, 0);
    paper->setCurrentIndex(letter);
    sawSetup = true;
    dialog->accept();
  });
  commands.PrinterSetup();
  ASSERT_TRUE(sawSetup);
  EXPECT_EQ(commands.Printer().pageLayout().pageSize().id(), QPageSize::Letter);

  // The preview shows a Letter page ...
  double previewShape = 0;
  WhenModal([&](QWidget* modal) {
    auto* widget = modal->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    widget->updatePreview();
    QApplication::processEvents();
    const QRect page = PageIn(widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
    previewShape = double(page.height()) / page.width();
    static_cast<QDialog*>(modal)->reject();
  });
  commands.Preview();
  EXPECT_NEAR(previewShape, 11.0 / 8.5, 0.01);

  // ... and so does the print.
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  commands.Print();
  const QImage printed = Rasterise(Path("letter.pdf"));
  ASSERT_FALSE(printed.isNull());
  EXPECT_NEAR(printed.width(), 2159, 1);
  EXPECT_NEAR(printed.height(), 2794, 1);
}

}  // namespace
}  // namespace tobira::app

namespace tobira::app {
namespace {

TEST_F(PrintCommandsTest, PrintThatCannotStartSaysSo) {
  const PuzzleState state = SampleBoard(6, 6);
  PrintCommands commands(nullptr, state);
  // A file in a folder that is not there: the dialog takes it, the printer
  // cannot open it.
  SetUpPdfPrinter(commands.Printer(), Path("gone/page.pdf"), false);
  // Answers each dialog once it is up: the print dialog, then the message
  // box, which comes only after the printer has failed, however long that
  // takes. The timer ends with the test, so nothing answers afterwards.
  QStringList seen;
  QPointer<QWidget> answered;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == answered) return;
    answered = modal;
    seen << modal->metaObject()->className();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->text() << box->windowTitle();
      box->accept();
      poll.stop();  // the last dialog the command opens
    } else {
      static_cast<QDialog*>(modal)->accept();
    }
  });
  poll.start();
  QTimer::singleShot(5000, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  commands.Print();
  QApplication::processEvents();
  // The print dialog, then the message that the file could not be written,
  // with its name and why.
  ASSERT_EQ(seen.size(), 4) << seen.join(u'|').toStdString();
  EXPECT_EQ(seen.mid(0, 2), QStringList({"QPrintDialog", "QMessageBox"}));
  EXPECT_EQ(seen[2], QStringLiteral("ファイルに印刷できませんでした。\n'%1'\n保存先のフォルダが見つかりません。")
                         .arg(Path("gone/page.pdf")));
  EXPECT_EQ(seen[3], QStringLiteral("とびら"));
  EXPECT_FALSE(QFileInfo::exists(Path("gone/page.pdf")));
}

}  // namespace
}  // namespace tobira::app
