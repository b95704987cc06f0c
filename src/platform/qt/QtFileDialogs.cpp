// File dialogs over the current directory, with the pattern as their filter.
#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "core/StringHelpers.h"

namespace tolmar {
namespace {

// The extension of a pattern such as "*.STY", without its dot; empty when it has none.
QString ExtensionOf(const std::string& pattern) {
  const std::size_t dot = pattern.rfind('.');
  if (dot == std::string::npos || pattern.find_first_of("*?", dot) != std::string::npos) return {};
  return QString::fromStdString(pattern.substr(dot + 1));
}

bool RunFileDialog(QFileDialog::AcceptMode mode, const std::string& pattern, std::string& chosen) {
  QFileDialog dialog(QApplication::activeWindow(),
                     mode == QFileDialog::AcceptOpen ? "File Open" : "File Save As",
                     QDir::currentPath(), NameFilterOf(pattern));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // The program asks its own question before it replaces a style file.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  // A bare name saved gets the pattern's extension, so that the dialog of the same pattern
  // (Load Style after Save Style) lists the file.
  if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(ExtensionOf(pattern));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosen = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
  return true;
}

}  // namespace

QString NameFilterOf(const std::string& pattern) {
  const QString lower = QString::fromStdString(LowerCased(pattern));
  const QString upper = QString::fromStdString(UpperCased(pattern));
  std::string capital = LowerCased(pattern);
  if (const std::size_t dot = capital.find('.'); dot + 1 < capital.size()) {
    capital[dot + 1] = UpCase(capital[dot + 1]);
  }
  return QString::fromStdString(pattern) + " (" + lower + " " + upper + " " +
         QString::fromStdString(capital) + ")";
}

bool QtFileDialogs::OpenFileName(const std::string& pattern, std::string& chosen) {
  return RunFileDialog(QFileDialog::AcceptOpen, pattern, chosen);
}

bool QtFileDialogs::SaveFileName(const std::string& pattern, std::string& chosen) {
  return RunFileDialog(QFileDialog::AcceptSave, pattern, chosen);
}

}  // namespace tolmar
