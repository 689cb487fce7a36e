/*
 * Runs the dialog on working copies: the constructor fills the lists, copies the data set in and
 * shows the settings in a fixed order, and Ok writes them back. In between, a stored list value
 * reaches AfterStore through the form's callback, which enables, refills or corrects the lists
 * that depend on it. Some of these rules test the form's IsLoading flag and act differently until
 * loading is over. The text boxes keep their own texts, which Ok collects before it touches the
 * data set.
 */
#include "settings/optional/optional_settings.h"

#include "lists/combo_fillers.h"
#include "lists/extended_flags.h"

namespace k230r {

// Built once in a static vector, so the returned span stays valid. Inert rows are left out; 46, 49
// and 114 are skipped in the running count and put in right after 27, 30 and 71. The boxes' step
// falls between lists 134 and 135.
std::span<const int> OptionalShowOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> o = {opt::kDisplayMode, opt::kVfoMemA, opt::kZoneA, opt::kVfoMemB, opt::kZoneB, kShowRuleW};
        const auto rows = OptionalRows();
        const auto add = [&](int i) {
            if (!rows[static_cast<std::size_t>(i)].inert) o.push_back(i);
        };
        for (int i = 3; i <= 134; ++i) {
            // These come right after another list.
            if (i == 47 || i == 48 || i == 46 || i == 49 || i == 114) continue;
            add(i);
            if (i == 27) add(46);
            if (i == 30) add(49);
            if (i == 71) add(114);
        }
        o.push_back(kShowBoxes);
        for (int i = 135; i < kOptionalCombos; ++i) add(i);
        return o;
    }();
    return order;
}

// The form gets pointers into work_, so work_ has to stay declared before it and is later filled
// in place. The callbacks capture this; a copied model would have callbacks into the first one.
OptionalSettingsModel::OptionalSettingsModel(OptionalSettingsServices services, OptionalBoxHooks hooks)
    : services_(services),
      hooks_(std::move(hooks)),
      form_(OptionalRows(), {&work_.Optional, &work_.Ex},
            FormContext{services.data, services.texts, services.extendedFlags}),
      ranges_(services.limits) {
    form_.afterStore = [this](int index) { AfterStore(index); };
    form_.storeHook = [this](int index, Long value) { return StoreHook(index, value); };
    // Stays set until everything is shown, so that the power save and backlight rule does not
    // alter stored values and a zone only refills its channel list.
    form_.IsLoading = true;
    form_.FillLists();
    keyNames_ = KeyFunctionNames(services_.texts);
    for (int list = opt::kFirstKey; list <= opt::kLastKey; ++list) {
        form_.SetItems(list, KeyFunctionItems(keyNames_, services_.extendedFlags, KeyClassOfList(list)));
    }
    form_.ApplyVisibility(services_.extendedFlags, services_.bandCode);
    // A flag array too short to hold the Bluetooth entry counts as no Bluetooth.
    bluetoothFrame_ = static_cast<std::size_t>(kAccessoryBluetooth) < services_.extendedFlags.size() &&
                      services_.extendedFlags[kAccessoryBluetooth] != 0;
    const DataSet& data = services_.data;
    work_.Optional = data.RadioSettings.Optional;
    work_.AlertTones = data.AlertToneList;
    work_.Ex = data.OptionalSettingsEx;
    for (int step : OptionalShowOrder()) {
        if (step == kShowRuleW) {
            // Both VFO/memory lists have shown their stored values by this step, so the lock has
            // the last word.
            ApplyDisplayModeLock(form_.Position(opt::kDisplayMode));
        } else if (step == kShowBoxes) {
            powerOn_.Load(work_.Optional);
            tones_.Load(work_.AlertTones);
            ranges_.Load(work_);
            gpsTemplate_ = LoadGpsTemplate(data.GpsTemplateText);
            if (hooks_.showBoxes) hooks_.showBoxes(work_);
        } else {
            // Has to precede ShowValue: a stored function the accessories hide must be in the list
            // before it can be shown.
            if (step >= opt::kFirstKey && step <= opt::kLastKey) PrepareKeyList(step);
            form_.ShowValue(step);
        }
    }
    form_.IsLoading = false;
}

// Unlocking only enables the two lists again; the choices replaced by position 0 are not brought
// back.
void OptionalSettingsModel::ApplyDisplayModeLock(int position) {
    const bool locked = position == 0;
    if (locked) {
        form_.SetPosition(opt::kVfoMemA, 0);
        form_.SetPosition(opt::kVfoMemB, 0);
    }
    form_.SetEnabled(opt::kVfoMemA, !locked);
    form_.SetEnabled(opt::kVfoMemB, !locked);
}

void OptionalSettingsModel::ApplyVoxRule() {
    const LanguageTexts& texts = services_.texts;
    // In the one-entry list position 0 carries value 1. In the full list below position and value
    // agree, so VoxHeadset serves as the position directly once it is held to at most 2.
    if (work_.Optional.VOX == 1) {
        form_.SetItems(opt::kVoxDetection, {{texts.GetLangText(39034, "OTHER"), 1}});
        form_.SetPosition(opt::kVoxDetection, 0);
        return;
    }
    form_.SetItems(opt::kVoxDetection, {{texts.GetLangText(39033, "OTHER"), 0},
                                        {texts.GetLangText(39034, "OTHER"), 1},
                                        {texts.GetLangText(39035, "OTHER"), 2}});
    if (work_.Optional.VoxHeadset > 2) work_.Optional.VoxHeadset = 2;
    form_.SetPosition(opt::kVoxDetection, work_.Optional.VoxHeadset);
}

void OptionalSettingsModel::Choose(int index, int position) {
    form_.SetPosition(index, position);
    if (index < opt::kFirstKey || index > opt::kLastKey) return;
    // A function the accessories hide leaves the list once another is chosen.
    int& kept = keptKey_[static_cast<std::size_t>(index - opt::kFirstKey)];
    const Long code = form_.FieldValue(index);
    if (kept < 0 || code == kept) return;
    kept = -1;
    form_.SetItems(index, KeyFunctionItems(keyNames_, services_.extendedFlags, KeyClassOfList(index)));
    // Taking the kept function out shifts the entries behind it, so the chosen code is found again
    // by value. On a short PF key without GPS that kept 17, code 20 stood at position 20 and now
    // stands at 19.
    PlainCombo probe;
    for (const ComboEntry& e : form_.Combo(index).list.Entries()) probe.AddEntry(e.text, e.value);
    SelectComboByValue(probe, code);
    form_.SetPosition(index, probe.CurrentIndex());
}

void OptionalSettingsModel::PrepareKeyList(int index) {
    const int key = index - opt::kFirstKey;
    const int code = work_.Optional.KeyFunction[static_cast<std::size_t>(key)];
    const KeyClass keyClass = KeyClassOfList(index);
    // A code the key class cannot take is not kept, and one the accessories show is in the list
    // already. A stored 17 without GPS is added and remembered; a 9 on a long press is not.
    if (!KeyClassOffers(keyClass, code) || AccessoriesOffer(services_.extendedFlags, code)) return;
    keptKey_[static_cast<std::size_t>(key)] = code;
    form_.SetItems(index, KeyFunctionItems(keyNames_, services_.extendedFlags, keyClass, code));
}

// The five short-press lists come before the five long ones in the same key order, so list 14
// governs 14 + 5 = 19. A function without help leaves the pane's text as it was.
void OptionalSettingsModel::AfterKeyStore(int index) {
    const Long code = form_.FieldValue(index);
    // "Sub PTT" and "Monitor" on a short press take the key's long press; its function stays.
    if (index < opt::kFirstKey + 5) form_.SetEnabled(index + 5, code != 9 && code != 18);
    if (services_.helpPane == nullptr || form_.Position(index) < 0) return;
    if (const char* help = KeyFunctionHelp(static_cast<int>(code), form_.Text(index))) {
        services_.helpPane->SetHelpText(help);
    }
}

void OptionalSettingsModel::ApplyStartupChannelLock() {
    const bool on = work_.Ex.StartChUse != 0;
    // Relies on the start-up zone and channel lists having consecutive indexes, as
    // RefillStartupChannels relies on each channel list following its zone.
    for (int i = opt::kStartupZoneA; i <= opt::kStartupChannelB; ++i) form_.SetEnabled(i, on);
}

void OptionalSettingsModel::RefillStartupChannels(int zoneList) {
    const int channels = zoneList + 1;
    PlainCombo list;
    FillZoneChannelCombo(services_.data, list, form_.Text(zoneList));
    if (form_.IsLoading) {
        // Loading shows the channel list next, from its field.
        form_.SetItems(channels, list.Entries());
        return;
    }
    // Read before SetItems replaces the entries; the same value is then looked for in the new
    // zone's list, where its position may differ.
    const Long kept = GetComboItemValue(form_.Combo(channels).list, 0);
    form_.SetItems(channels, list.Entries());
    SelectComboByValue(list, kept);
    form_.SetPosition(channels, list.CurrentIndex());
}

// All tones are normalised and stored, not only tone k, but just into the working copy, so playing
// does not commit anything to the data set. Tone 2 takes steps 10 to 14; k has to be 0 to 4, or
// subspan would leave the table.
bool OptionalSettingsModel::PlayAlertTone(int k, ToneSink& sink) {
    const bool focusOk = tones_.SaveAlertTones(work_.AlertTones, currentTab_);
    const auto steps = std::span<const AlertToneData>(work_.AlertTones).subspan(
        static_cast<std::size_t>(k) * kAlertToneSteps, kAlertToneSteps);
    sink.Play(AlertToneSchedule(steps));
    return focusOk;
}

void OptionalSettingsModel::AfterStore(int index) {
    if (index >= opt::kFirstKey && index <= opt::kLastKey) {
        AfterKeyStore(index);
        return;
    }
    switch (index) {
        case opt::kStartupChannels: ApplyStartupChannelLock(); break;
        case opt::kStartupZoneA:
        case opt::kStartupZoneB: RefillStartupChannels(index); break;
        case opt::kGps: form_.SetEnabled(opt::kTxPowAgc2, work_.Optional.Gps == 1); break;
        case opt::kDisplayMode: ApplyDisplayModeLock(form_.Position(opt::kDisplayMode)); break;
        case opt::kVoxLevel: ApplyVoxRule(); break;
        // Whichever of the two lists was changed last wins: turning power save on moves a
        // backlight at position 0 to 1, and the case below turns power save off when the backlight
        // time becomes 0.
        case opt::kPowerSave:
            if (!form_.IsLoading && work_.Optional.PowerSave > 0 && form_.Position(opt::kBacklight) == 0) {
                form_.SetPosition(opt::kBacklight, 1);
            }
            break;
        case opt::kBacklight:
            if (!form_.IsLoading && work_.Optional.AutoBKLightTime == 0 && form_.Position(opt::kPowerSave) > 0) {
                form_.SetPosition(opt::kPowerSave, 0);
            }
            break;
        default: break;
    }
}

// True means the value has been stored here, false leaves the storing to the form.
bool OptionalSettingsModel::StoreHook(int index, Long value) {
    if (index == opt::kLanguage && services_.editionFlag) {
        (void)value;
        work_.Optional.Language = 1;
        return true;
    }
    return false;
}

void OptionalSettingsModel::EnableCurrentTabControls(int tab) {
    // Set first, because leaving a box, saving the tones and checking the ranges all depend on the
    // current tab. The locks of tabs 0 and 8 are applied anew before the boxes' own enabling runs.
    currentTab_ = tab;
    if (tab == 0) ApplyDisplayModeLock(form_.Position(opt::kDisplayMode));
    if (tab == 8) ApplyStartupChannelLock();
    if (hooks_.enableTab) hooks_.enableTab(tab);
}

int OptionalSettingsModel::FirstComboOfTab(int tab) const {
    // The qualifier is needed: the member of the same name hides the free function.
    return k230r::FirstComboOfTab(tab, form_.Combo(37).visible);
}

int OptionalSettingsModel::LastComboOfTab(int tab) const { return k230r::LastComboOfTab(tab, bluetoothFrame_); }

// The boxes write into the working copies first, since the copying below would otherwise miss
// their last edits. Tones are normalised again here, so a box that still has the focus is covered
// too.
void OptionalSettingsModel::Ok() {
    powerOn_.Store(work_.Optional);
    if (hooks_.storeTexts) hooks_.storeTexts(work_);
    tones_.SaveAlertTones(work_.AlertTones, currentTab_);
    if (hooks_.storeAlertTones) hooks_.storeAlertTones(work_);
    ranges_.StoreEnabled(work_, currentTab_, ShowsUhfScanPair());
    if (hooks_.storeRanges) hooks_.storeRanges(work_);
    DataSet& data = services_.data;
    data.OptionalSettingsEx = work_.Ex;
    data.AlertToneList = work_.AlertTones;
    // The template has no working copy in work_; it goes from its own string straight into the
    // data set.
    StoreGpsTemplate(gpsTemplate_, data.GpsTemplateText);
    if (hooks_.storeTemplate) hooks_.storeTemplate(data);
    data.RadioSettings.Optional = work_.Optional;
}

}  // namespace k230r
