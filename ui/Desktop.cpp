#include "ui/Desktop.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tessaline::ui {

Desktop::Desktop() : openers_(std::make_unique<QObject>()) {}

// The viewer an opener started stays open; only the opener itself is stopped.
Desktop::~Desktop() {
  for (QProcess* opener : openers_->findChildren<QProcess*>()) {
    opener->disconnect();
    opener->kill();
    opener->waitForFinished();
  }
}

void Desktop::Show(QMessageBox& message) {
  message.exec();
}

// The path goes to the opener as one argument; no shell sees it. Qt's own launcher reports only that
// xdg-open started, not that it found a viewer, so where xdg-open is there the window runs it and reads
// its exit status.
void Desktop::Open(const QString& path, std::function<void()> failed) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
  const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!xdgOpen.isEmpty()) {
    auto* opener = new QProcess(openers_.get());
    // Its output and the viewer's go where the program's own go, so that no pipe fills up.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed](int status, QProcess::ExitStatus exit) {
                       opener->deleteLater();
                       if (exit != QProcess::NormalExit || status != 0) failed();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, failed](QProcess::ProcessError error) {
                       if (error != QProcess::FailedToStart) return;  // a crash also ends in finished
                       opener->deleteLater();
                       failed();
                     });
    opener->start(xdgOpen, {path});
    return;
  }
#endif
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) failed();
}

}  // namespace tessaline::ui
