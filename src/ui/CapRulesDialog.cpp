// The dialog CAP_RULES: the case of reserved words and of identifiers, the dictionary and
// whether directives count as reserved words.
#include "ui/StyleDialogs.h"

namespace tolmar {
namespace {

constexpr int FirstReservedButton = 101;  // 101..104: Upper, Lower, Cap, As is
// One fewer than the identifier group, because CaseEchoFirst applies to identifiers only.
constexpr int ReservedButtons = 4;
constexpr int FirstIdentifierButton = 105;  // 105..109: ... and Echo first
constexpr int IdentifierButtons = 5;

const std::vector<SwitchControl>& CapSwitches() {
  // Each id must also belong to a check box in MakeCapRulesTemplate.
  static const std::vector<SwitchControl> switches = {
      {112, [](StyleSettings& s) -> StyleSwitch& { return s.UseDictionary; }},
      {110, [](StyleSettings& s) -> StyleSwitch& { return s.PromptNewWords; }},
      {111, [](StyleSettings& s) -> StyleSwitch& { return s.ReserveDirectives; }},
  };
  return switches;
}

DialogTemplate MakeCapRulesTemplate() {
  DialogTemplate t{"CAP_RULES", "Capitalization Rules", {}};
  // The order is that of CaseRule, since a button's offset in its group is the stored value. The
  // reserved word group uses only the first four labels.
  const char* const caseLabels[] = {"Upper", "Lower", "Cap", "As is", "Echo first"};
  auto group = [&t](int id, const char* title, int buttons, int firstId, int column,
                    const char* const* labels) {
    // The index is taken before the box is added, so it is the box's own position in Controls. The
    // radio buttons carry it to name their group: the first box is 0 with its buttons at 1 to 4,
    // so the second box is 5.
    const int box = static_cast<int>(t.Controls.size());
    t.Controls.push_back({id, ControlKind::GroupBox, title, 0, column});
    for (int i = 0; i < buttons; ++i) {
      t.Controls.push_back({firstId + i, ControlKind::RadioButton, labels[i], i, 0, 1, box});
    }
  };
  group(121, "Reserved Word", ReservedButtons, FirstReservedButton, 0, caseLabels);
  group(122, "Identifier", IdentifierButtons, FirstIdentifierButton, 1, caseLabels);
  t.Controls.push_back({112, ControlKind::CheckBox, "Use dictionary", 1, 0});
  t.Controls.push_back({508, ControlKind::PushButton, "Note:", 1, 1});
  t.Controls.push_back({110, ControlKind::CheckBox, "Prompt for new words", 2, 0});
  t.Controls.push_back({111, ControlKind::CheckBox, "Reserve Directives", 3, 0});
  t.Controls.push_back({538, ControlKind::PushButton, "Note:", 3, 1});
  AddOkCancel(t, 4, 0);
  return t;
}

// The index of the checked button of a group; a group with none checked leaves value.
void ReadRadioGroup(DialogControls& controls, int firstId, int buttons, std::int16_t& value) {
  for (int i = 0; i < buttons; ++i) {
    // The offset from firstId is the CaseRule value: with firstId 105, a checked button 107 stores
    // 2, CaseCap.
    if (controls.IsDlgButtonChecked(firstId + i)) value = static_cast<std::int16_t>(i);
  }
}

}  // namespace

const DialogTemplate& CapRulesDialog::Template() const {
  static const DialogTemplate dialog = MakeCapRulesTemplate();
  return dialog;
}

void CapRulesDialog::WriteControls(DialogControls& controls, const StyleSettings& style) {
  // The first two arguments bound the group and the third is the button to check. The default
  // CaseLower gives 101 + 1 = 102 within 101 to 104.
  controls.CheckRadioButton(FirstReservedButton, FirstReservedButton + ReservedButtons - 1,
                            FirstReservedButton + style.ReservedWordCase);
  controls.CheckRadioButton(FirstIdentifierButton, FirstIdentifierButton + IdentifierButtons - 1,
                            FirstIdentifierButton + style.IdentifierCase);
  WriteSwitches(controls, CapSwitches(), style);
}

void CapRulesDialog::ReadControls(DialogControls& controls, StyleSettings& style) {
  // This reverses the sum made in WriteControls. The two id ranges do not overlap, so the groups
  // can be read in either order.
  ReadRadioGroup(controls, FirstIdentifierButton, IdentifierButtons, style.IdentifierCase);
  ReadRadioGroup(controls, FirstReservedButton, ReservedButtons, style.ReservedWordCase);
  ReadSwitches(controls, CapSwitches(), style);
}

std::vector<NoteButton> CapRulesDialog::NoteButtons() const {
  // The ids are those of the two "Note:" buttons in the template and must change together with
  // them.
  return {{508, "DICT_NOTE"}, {538, "RES_NOTE"}};
}

}  // namespace tolmar
