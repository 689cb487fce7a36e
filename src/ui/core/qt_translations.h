// Qt's own texts (the standard buttons of message boxes, the file dialogs' labels and buttons,
// the context menus of text boxes) in the program's language. They come from Qt's translation
// files ("qtbase_de.qm" and so on, Debian's package qt6-translations-l10n), not from the
// program's language files.
#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

namespace k230r {

// The name Qt's translation files carry for a LanguageId: "zh_CN" (2), "zh_TW" (3), "de" (4),
// "ru" (5); "" for English (Qt's own language) and any other id.
QString QtTranslationLocale(int languageId);

// The translation of Qt's texts the application uses: one at a time, replaced at each language
// change. Needs the application object.
class QtTranslations {
public:
    // Where the translation files are looked for: Qt's translations folder unless a test gives one.
    explicit QtTranslations(QString folder = {});
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Qt's texts in that language from now on, and English when its file is missing or the
    // language is English. False when a translation was wanted and not found.
    bool Load(int languageId);

private:
    QString folder_;
    std::unique_ptr<QTranslator> installed_;  // null while Qt speaks English
};

}  // namespace k230r
