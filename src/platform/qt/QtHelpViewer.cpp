// The help window: a QTextBrowser over the help file, opened at its index.
#include "platform/qt/QtHelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/FileNames.h"
#include "platform/qt/ProgramIcon.h"

namespace tolmar {

QtHelpViewer::~QtHelpViewer() {
  delete window_;
}

bool QtHelpViewer::WinHelp(const std::string& fileName, unsigned command, std::uint32_t data) {
  (void)data;  // the index is the top of the file
  if (command == HELP_QUIT) {
    delete window_;
    return true;
  }
  if (command != HELP_INDEX) return false;
  const QString path = QString::fromStdString(ResolveExistingName(fileName));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (window_ == nullptr) {
    window_ = new QTextBrowser;
    window_->setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once the frame closed.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    window_->setWindowTitle("Tolmaris Help");
    window_->setWindowIcon(ProgramIcon());
    window_->setOpenExternalLinks(false);
    window_->resize(760, 640);
  }
  file.close();
  // The file is HTML whatever its extension; its links are anchors within it.
  QUrl index = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  index.setFragment("index");
  window_->setSource(index, QTextDocument::HtmlResource);
  window_->show();
  window_->raise();
  window_->activateWindow();
  return true;
}

}  // namespace tolmar
