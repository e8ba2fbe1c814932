/*
 * Provides the Qt application that drawing needs and encodes board pictures with it.
 * StartGuiSession sets the message handler and the platform first and constructs the application
 * last; the caller owns the result and keeps it until drawing is done.
 */
#include "cli/qt_session.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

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
    quietCommand = command;
    qInstallMessageHandler(QuietQtMessages);
    // Qt chooses its platform while the application is constructed, so the variable must be set
    // before that.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so both must outlive it.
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
  // Held in a named variable so that the application lives until the picture is encoded.
  const std::unique_ptr<QGuiApplication> application = StartGuiSession("export");
  return render::EncodeBoardPicture(
      state, kind == "svg" ? render::PictureFormat::Svg : render::PictureFormat::Png, cell, bytes,
      message);
}

}  // namespace tobira::cli
