/*
 * Starts Qt without a display if nothing in the process has done so, and turns a board into PNG or
 * SVG bytes. EncodePictureWithQt draws for a caller that already holds the state;
 * RunPictureForHelper first rebuilds the state from standard input and its arguments, then goes
 * the same way and writes the bytes out. The message handler and the command name it prints are
 * process-wide.
 */
#include "cli/qt_session.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

#include <cstdio>
#include <ostream>

#include "cli/commands.h"
#include "formats/input_bytes.h"
#include "formats/puzzle_file.h"

#include "platform/qt/qt_device_context.h"
#include "render/qt/qt_board_picture.h"

namespace tobira::cli {
namespace {

const char* quietCommand = "tobira-cli";

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    fprintf(stderr, "tobira-cli %s: %s\n", quietCommand, message.toLocal8Bit().constData());
  }
}

}  // namespace

std::unique_ptr<QGuiApplication> StartGuiSession(const char* command) {
  std::unique_ptr<QGuiApplication> application;
  if (QCoreApplication::instance() == nullptr) {
    // Set before the handler goes in, since Qt may send messages while the application is being
    // constructed. Only the pointer is kept, so command must outlive the session.
    quietCommand = command;
    qInstallMessageHandler(QuietQtMessages);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication holds on to argc by reference and to argv, so both must last as long as the
    // application, which outlives this call.
    static int appArgc = 1;
    static char appName[] = "tobira-cli";
    static char* appArgv[] = {appName, nullptr};
    application = std::make_unique<QGuiApplication>(appArgc, appArgv);
  }
  platform::InstallFontSubstitutions();
  return application;
}

bool EncodePictureWithQt(const PuzzleState& state, const std::string& kind, int cell,
                         std::vector<std::uint8_t>& bytes, std::string& message) {
  const std::unique_ptr<QGuiApplication> application = StartGuiSession("export");
  return render::EncodeBoardPicture(
      state, kind == "svg" ? render::PictureFormat::Svg : render::PictureFormat::Png, cell, bytes,
      message);
}

int RunPictureForHelper(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 6) {
    err << "tobira-cli-draw picture: needs KIND CELL STATUS MARK-X MARK-Y\n";
    return kExitUsage;
  }
  std::vector<std::uint8_t> board;
  InputProblem problem;
  PuzzleState state;
  // ReadInputBytes reports failure with false, DecodePuzzleFile with a true result.
  if (!ReadInputBytes("-", InputSource::Any, board, problem) || DecodePuzzleFile(board, state)) {
    err << "tobira-cli-draw picture: the board could not be read\n";
    return kExitUsage;
  }
  // Applied after decoding, so the arguments win over what the file gave.
  state.statusCode = std::atoi(argv[3]);
  state.alternativeMark = BoardPosition{std::atoi(argv[4]), std::atoi(argv[5])};
  std::vector<std::uint8_t> bytes;
  std::string message;
  if (!EncodePictureWithQt(state, argv[1], std::atoi(argv[2]), bytes, message)) {
    err << "tobira-cli-draw picture: " << message << "\n";
    return kExitUsage;
  }
  return WriteOutput("picture", "-", bytes, out, err);
}

}  // namespace tobira::cli
