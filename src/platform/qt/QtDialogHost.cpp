// Dialog templates built as Qt widgets, and the transfer by id over them.
#include "platform/qt/QtDialogHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "core/MessageHost.h"
#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtText.h"

namespace tolmar {

// Builds a Qt dialog from a template and moves values between its widgets and a ModalDialog. Build
// creates the widgets and registers each one by id here, which the transfer methods then look up.
// RunModal constructs the dialog, has SetUp fill the controls and only then shows it. Button
// presses arrive in Pressed, which lets the ModalDialog read the controls back before an OK closes
// the window.
void QtDialogControls::Add(int id, QWidget* widget) {
  if (id != NoControlId) widgets_.emplace(id, widget);  // the first one keeps the id
}

void QtDialogControls::AddFileSystemText(int id) {
  // The entry starts with both strings empty, so a field never filled and left empty reads back as
  // empty.
  fileSystemFields_.try_emplace(id);
}

QWidget* QtDialogControls::Widget(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

void QtDialogControls::CheckDlgButton(int id, bool checked) {
  // An unknown id gives a null widget, which the cast passes on, so the call then does nothing.
  if (auto* box = qobject_cast<QAbstractButton*>(Widget(id));
      box != nullptr && box->isCheckable()) {
    box->setChecked(checked);
  }
}

bool QtDialogControls::IsDlgButtonChecked(int id) {
  auto* box = qobject_cast<QAbstractButton*>(Widget(id));
  return box != nullptr && box->isCheckable() && box->isChecked();
}

void QtDialogControls::CheckRadioButton(int first, int last, int check) {
  // Exclusive buttons cannot all be cleared one by one: lift the exclusion meanwhile.
  std::vector<QRadioButton*> group;
  for (int id = first; id <= last; ++id) {
    if (auto* radio = qobject_cast<QRadioButton*>(Widget(id))) group.push_back(radio);
  }
  for (QRadioButton* radio : group) radio->setAutoExclusive(false);
  // With first 10, last 12 and check 11, the buttons get false, true, false. A check outside the
  // range clears the whole group.
  for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check);
  for (QRadioButton* radio : group) radio->setAutoExclusive(true);
}

void QtDialogControls::SetDlgItemText(int id, const std::string& text) {
  QWidget* widget = Widget(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (auto field = fileSystemFields_.find(id); field != fileSystemFields_.end()) {
      // Both forms are kept, because GetDlgItemText compares the edit with Shown to decide whether
      // Given still holds.
      field->second = {text, FileSystemText(text)};
      edit->setText(field->second.Shown);
    } else {
      edit->setText(ToQString(text));
    }
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(ToQString(text));
  }
}

std::string QtDialogControls::GetDlgItemText(int id, std::size_t maxCount) {
  QWidget* widget = Widget(id);
  std::string text;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    auto field = fileSystemFields_.find(id);
    if (field == fileSystemFields_.end()) {
      text = FromQString(edit->text());
    } else if (edit->text() == field->second.Shown) {
      text = field->second.Given;
    } else {
      // Edited text returns here, past the cut below, so the limit goes along with the call.
      return FileSystemBytes(edit->text(), maxCount);
    }
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    text = FromQString(label->text());
  }
  return text.substr(0, maxCount);
}

// The dialog is held by reference and must outlive this window. The controls exist after
// construction but hold only their template texts until SetUp runs.
QtTemplateDialog::QtTemplateDialog(ModalDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog) {
  Build();
}

void QtTemplateDialog::SetUp() {
  dialog_.SetUp(controls_);
}

void QtTemplateDialog::Build() {
  const DialogTemplate& resource = dialog_.Template();
  setWindowTitle(ToQString(resource.Caption));
  setObjectName(QString::fromLatin1(resource.Resource.c_str()));
  auto* top = new QGridLayout(this);
  // Runs parallel to the template's controls, with a layout only at group boxes. A control's
  // Parent must therefore be the index of a group box that comes earlier in the template.
  std::vector<QGridLayout*> layouts(resource.Controls.size(), nullptr);
  for (std::size_t i = 0; i < resource.Controls.size(); ++i) {
    const DialogControl& control = resource.Controls[i];
    QGridLayout* container = control.Parent >= 0 ? layouts[control.Parent] : top;
    // The parent widget of a group box's layout is the box itself, so the control becomes its
    // child.
    QWidget* owner = control.Parent >= 0 ? container->parentWidget() : this;
    const QString text = ToQString(control.Text);
    QWidget* widget = nullptr;
    switch (control.Kind) {
      case ControlKind::Static:
        widget = new QLabel(text, owner);
        break;
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(owner);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 6);
        widget = edit;
        break;
      }
      case ControlKind::CheckBox:
        widget = new QCheckBox(text, owner);
        break;
      case ControlKind::RadioButton:
        widget = new QRadioButton(text, owner);
        break;
      case ControlKind::GroupBox: {
        auto* box = new QGroupBox(text, owner);
        layouts[i] = new QGridLayout(box);
        widget = box;
        break;
      }
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, owner);
        // Enter presses the default button, or the button that has the focus, as on the old
        // platform (a box whose only button is no default one still closes with Enter).
        button->setDefault(control.Kind == ControlKind::DefaultPushButton);
        button->setAutoDefault(true);
        // The click comes long after this loop has ended, so the handler holds its own copy of the
        // id.
        const int id = control.Id;
        connect(button, &QPushButton::clicked, this, [this, id] { Pressed(id); });
        widget = button;
        break;
      }
      case ControlKind::Icon: {
        auto* icon = new QLabel(owner);
        icon->setPixmap(ProgramIcon().pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        widget = icon;
        break;
      }
    }
    if (control.Id != NoControlId) widget->setObjectName(QString::number(control.Id));
    // An icon in row 0 covers rows 0 to 7, which leaves room for several rows of controls beside
    // it.
    const int rowSpan = control.Kind == ControlKind::Icon ? 8 : 1;
    container->addWidget(widget, control.Row, control.Column, rowSpan, control.ColumnSpan);
    controls_.Add(control.Id, widget);
    if (control.FileSystemText) controls_.AddFileSystemText(control.Id);
  }
}

// When Ok refuses, the dialog stays open with its entries as they are. Cancel rejects without
// asking the ModalDialog, and other ids do not end the dialog here.
void QtTemplateDialog::Pressed(int id) {
  if (id == OkButtonId) {
    if (dialog_.Ok(controls_)) accept();
  } else if (id == CancelButtonId) {
    reject();
  } else {
    dialog_.Command(id, controls_);
  }
}

// Blocks until the dialog ends. The widgets are destroyed on return, so the ModalDialog has to
// take its values during Ok or Command.
int QtDialogHost::RunModal(ModalDialog& dialog) {
  QtTemplateDialog window(dialog, QApplication::activeWindow());
  window.SetUp();
  return window.exec() == QDialog::Accepted ? IdOk : IdCancel;
}

}  // namespace tolmar
