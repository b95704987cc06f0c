// Dialog resources as real Qt dialogs: a QDialog built from a template, its controls
// reached by id for the transfer, run modally for a ModalDialog.
#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "ui/ModalDialog.h"

class QWidget;

namespace tolmar {

// The transfer by control id over the widgets of one dialog.
class QtDialogControls : public DialogControls {
 public:
  void CheckDlgButton(int id, bool checked) override;
  bool IsDlgButtonChecked(int id) override;
  void CheckRadioButton(int first, int last, int check) override;
  void SetDlgItemText(int id, const std::string& text) override;
  std::string GetDlgItemText(int id, std::size_t maxCount) override;

  // The widget transfers by id reach (the first control carrying it); nullptr for none.
  QWidget* Widget(int id) const;
  void Add(int id, QWidget* widget);
  // The edit field id carries text for the file system (see DialogControl::FileSystemText).
  void AddFileSystemText(int id);

 private:
  // What a file-system field was given and showed: read back unedited, it gives the same
  // bytes, even those of an older style file that are no UTF-8.
  struct FileSystemField {
    std::string Given;
    QString Shown;
  };

  std::map<int, QWidget*> widgets_;
  std::map<int, FileSystemField> fileSystemFields_;
};

// A QDialog laid out from dialog's template: its caption, every control in a grid (group
// boxes with their own grid), OK accepting when the dialog's Ok agrees, Cancel and Escape
// rejecting, other push buttons sent to the dialog's Command.
class QtTemplateDialog : public QDialog {
 public:
  explicit QtTemplateDialog(ModalDialog& dialog, QWidget* parent = nullptr);

  QtDialogControls& Controls() { return controls_; }
  // Calls the dialog's SetUp: values into the controls.
  void SetUp();

 private:
  void Build();
  void Pressed(int id);

  ModalDialog& dialog_;
  QtDialogControls controls_;
};

// The dialog host of the desktop program: each dialog modal over the active window.
class QtDialogHost : public DialogHost {
 public:
  int RunModal(ModalDialog& dialog) override;
};

}  // namespace tolmar
