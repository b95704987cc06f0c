// The frame window with Qt: menu, accelerators, window list, layout and close query.
#include "platform/qt/QtFrameWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtText.h"
#include "ui/EditorWindow.h"
#include "ui/MainMenu.h"

namespace tolmar {

// The frame's client area: on every resize (WM_SIZE) it places the status window and the
// MDI client where the frame says.
class QtFrameWindow::Client : public QWidget {
 public:
  explicit Client(QtFrameWindow& frame) : QWidget(&frame), frame_(frame) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    frame_.LayOut();
  }

 private:
  QtFrameWindow& frame_;
};

namespace {

QKeySequence KeyOf(const Accelerator& accelerator) {
  static const Qt::Key keys[] = {Qt::Key_F1,     Qt::Key_F2, Qt::Key_F3, Qt::Key_Delete,
                                 Qt::Key_Insert, Qt::Key_B,  Qt::Key_D,  Qt::Key_I,
                                 Qt::Key_L,      Qt::Key_R,  Qt::Key_S};
  Qt::KeyboardModifiers modifiers;
  if (accelerator.Shift) modifiers |= Qt::ShiftModifier;
  if (accelerator.Ctrl) modifiers |= Qt::ControlModifier;
  if (accelerator.Alt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, keys[static_cast<int>(accelerator.Key)]));
}

QRect ToQRect(const PixelRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

}  // namespace

QtFrameWindow::QtFrameWindow() {
  setWindowTitle(FrameWindow::Title);
  setWindowIcon(ProgramIcon());
  client_ = new Client(*this);
  setCentralWidget(client_);
  area_ = new QMdiArea(client_);
  status_ = new StatusWidget(client_);
  status_->setFixedHeight(status_->Window().PanelHeight() + 1);
  mdi_ = std::make_unique<QtMdiHost>(*area_);
  SetMdiHost(mdi_.get());
  frame_ = std::make_unique<FrameWindow>(status_->Window());
  frame_->AttachView(this);
  BuildMenu();
  BuildAccelerators();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = screen->size();
    setGeometry(ToQRect(FrameWindow::InitialPlacement({size.width(), size.height()})));
  }
}

QtFrameWindow::~QtFrameWindow() {
  // The MDI host lets go of the area first, so that the editor windows, destroyed with the
  // area, report nothing to it; the frame that finds them goes last.
  SetMdiHost(nullptr);
  mdi_.reset();
  delete area_;
  frame_.reset();
}

void QtFrameWindow::LayOut() {
  const FrameLayout layout = frame_->Layout({client_->width(), client_->height()});
  status_->setGeometry(ToQRect(layout.Status));
  area_->setGeometry(ToQRect(layout.Client));
}

void QtFrameWindow::BuildMenu() {
  bool first = true;
  for (const MenuPopup& popup : MainMenu()) {
    // Menu texts are the program's own ASCII; the tab before a shortcut label stays a tab.
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup.Title));
    for (const MenuItem& item : popup.Items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromStdString(item.MenuText()));
      action->setData(item.Command);
      const int command = item.Command;
      connect(action, &QAction::triggered, this, [this, command] { frame_->Command(command); });
    }
    // The list of open windows hangs under the first popup.
    if (first) connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListWindows(menu); });
    first = false;
  }
}

void QtFrameWindow::BuildAccelerators() {
  for (const Accelerator& accelerator : Accelerators()) {
    auto* shortcut = new QShortcut(KeyOf(accelerator), this);
    shortcut->setContext(Qt::WindowShortcut);
    const int command = accelerator.Command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { frame_->Command(command); });
  }
}

void QtFrameWindow::ListWindows(QMenu* file) {
  for (QAction* entry : windowEntries_) {
    file->removeAction(entry);
    entry->deleteLater();
  }
  windowEntries_.clear();
  const std::vector<EditorWindow*> windows = mdi_->EditorWindows();
  if (windows.empty()) return;
  windowEntries_.push_back(file->addSeparator());
  int number = 1;
  for (EditorWindow* window : windows) {
    // Named as its title names it; "&&" shows an ampersand of the name instead of a mnemonic.
    const QString name = FileNameText(window->FileName()).replace(QLatin1Char('&'), "&&");
    QAction* entry = file->addAction(QString("&%1 ").arg(number++) + name);
    entry->setCheckable(true);
    entry->setChecked(window == CurrentEditor());
    connect(entry, &QAction::triggered, this, [this, window] {
      for (EditorWindow* open : mdi_->EditorWindows())
        if (open == window) mdi_->Activate(*window);
    });
    windowEntries_.push_back(entry);
  }
}

QAction* QtFrameWindow::ActionOf(int command) const {
  for (QAction* menu : menuBar()->actions()) {
    if (menu->menu() == nullptr) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (!action->isSeparator() && action->data().toInt() == command) return action;
    }
  }
  return nullptr;
}

void QtFrameWindow::CloseFrame() {
  close();
}

void QtFrameWindow::closeEvent(QCloseEvent* event) {
  if (frame_->CanClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tolmar
