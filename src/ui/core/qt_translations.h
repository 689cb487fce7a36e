// Qt's own texts (the standard buttons of message boxes, the file dialogs' labels and buttons,
// the context menus of text boxes) and formats (dates, the names of file types) in the program's
// language, whatever the system's locale says. The texts come from Qt's translation files
// ("qtbase_de.qm" and so on, Debian's package qt6-translations-l10n), not from the program's
// language files; the formats from Qt's default locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace k230r {

// The name Qt's translation files carry for a LanguageId: "zh_CN" (2), "zh_TW" (3), "de" (4),
// "ru" (5); "" for English (Qt's own language) and any other id.
QString QtTranslationLocale(int languageId);

// The locale of Qt's formats for a LanguageId: the system's own when it is of that language (de_AT
// keeps its own dates), else the language's main one; English for any other id.
QLocale QtFormatLocale(int languageId, const QLocale& system);

// The locale's short date and time as a pattern Qt writes whole. Qt 6.4 prints a pattern letter
// it does not know as the letter itself: zh_TW's "Bh:mm" (a day period, in words) gives
// "B3:30". A day period becomes Qt's AM/PM in the locale's words ("下午3:30") on a 12-hour clock,
// and is left out on a 24-hour one; any other such letter is left out.
QString ShortDateTimeFormat(const QLocale& locale);

// The translation of Qt's texts and the default locale the application uses: one at a time,
// replaced at each language change, the system's again when it goes. Needs the application
// object.
class QtTranslations {
public:
    // Where the translation files are looked for: Qt's translations folder unless a test gives one.
    explicit QtTranslations(QString folder = {});
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Qt's texts in that language from now on, and English when its file is missing or the
    // language is English; its formats in that language. False when a translation was wanted and
    // not found.
    bool Load(int languageId);

private:
    QString folder_;
    std::unique_ptr<QTranslator> installed_;  // null while Qt speaks English
};

}  // namespace k230r
