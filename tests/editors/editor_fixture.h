// What the editor tests share: one configuration for the suite, emptied before each test, the
// shipped texts, a scripted notifier, recorded grid redraws and the code page of a Chinese system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/code_page.h"
#include "core/text/fixed_text.h"
#include "core/text/lang_text.h"
#include "editors/item_editor_model.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "support/recording_redraw.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace k230r {

class EditorSuite : public ConfigurationSuite {
protected:
    static void SetUpTestSuite() {
        ConfigurationSuite::SetUpTestSuite();
        texts_ = new LanguageTexts(ShippedTexts());
        ansi_ = new CodePageConverter(kCodePageSimplifiedChinese);
    }
    static void TearDownTestSuite() {
        delete ansi_;
        delete texts_;
        ConfigurationSuite::TearDownTestSuite();
    }
    void SetUp() override {
        ClearListTables(cfg_->work);
        cfg_->CurListRow = {};
        cfg_->ContactPage = 0;
    }

    EditorServices Services() { return {*cfg_, *texts_, notifier_, *ansi_, redraw_}; }
    DataSet& Data() { return cfg_->work; }
    // Opens on the row: the main window stores it before it shows the editor.
    template <class Editor>
    std::unique_ptr<Editor> Open(long row) {
        cfg_->CurListRow[Editor::kListType] = row;
        return std::make_unique<Editor>(Services());
    }
    std::string Text(long id) const { return texts_->GetLangText(id, "OTHER"); }

    static inline LanguageTexts* texts_ = nullptr;
    static inline CodePageConverter* ansi_ = nullptr;
    ScriptedNotifier notifier_;
    RecordingRedraw redraw_;
};

}  // namespace k230r
