// The CAPITALIZE dialog: the word shown twice, the edit's text read back on OK.
#include "ui/CapitalizePrompt.h"

#include "core/Abort.h"
#include "core/MessageHost.h"
#include "ui/ModalDialog.h"

namespace tolmar {
namespace {

DialogTemplate MakeCapitalizeTemplate() {
  DialogTemplate t{"CAPITALIZE", "Capitalize", {}};
  // The text is a placeholder that SetUp replaces with the word itself.
  t.Controls.push_back({CapitalizeOldWordId, ControlKind::Static, "OldWord", 0, 0, 2});
  t.Controls.push_back({CapitalizeEditId, ControlKind::Edit, "", 1, 0, 2});
  t.Controls.push_back({OkButtonId, ControlKind::DefaultPushButton, "OK", 2, 0});
  t.Controls.push_back({CancelButtonId, ControlKind::PushButton, "Cancel", 2, 1});
  return t;
}

class CapitalizeWindow : public ModalDialog {
 public:
  CapitalizeWindow(const std::string& word, std::size_t maxLength)
      : word_(word), maxLength_(maxLength) {}

  const DialogTemplate& Template() const override { return CapitalizeTemplate(); }

  void SetUp(DialogControls& controls) override {
    controls.SetDlgItemText(CapitalizeOldWordId, word_);
    // The edit starts with the word as it was passed in, so the user need only change the letters
    // that differ.
    controls.SetDlgItemText(CapitalizeEditId, word_);
  }

  bool Ok(DialogControls& controls) override {
    // The text is copied into the window object here because Run asks for Spelling only after
    // RunDialog has returned. No check is made on it, so an empty text is accepted too.
    spelling_ = controls.GetDlgItemText(CapitalizeEditId, maxLength_);
    return true;
  }

  const std::string& Spelling() const { return spelling_; }

 private:
  std::string word_;
  std::size_t maxLength_;
  std::string spelling_;
};

}  // namespace

const DialogTemplate& CapitalizeTemplate() {
  static const DialogTemplate dialog = MakeCapitalizeTemplate();
  return dialog;
}

CapitalizeAnswer CapitalizePrompt::Run(const std::string& word, std::size_t maxLength) {
  CapitalizeWindow window(word, maxLength);
  // Any result but IdOk hands back the original word with AnswerCancel. spelling_ is filled only
  // in Ok, so it must not be used on this path.
  if (RunDialog(window) != IdOk) return {AnswerCancel, word};
  return {AnswerOK, window.Spelling()};
}

}  // namespace tolmar
