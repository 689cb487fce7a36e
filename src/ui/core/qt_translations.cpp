/*
 * Gives Qt's own texts and formats the program's language. Load takes the old translator out, sets
 * the default locale and then looks for that language's qtbase file; both steps start from the
 * same table of locale names, so a name in it has to suit the files as well as QLocale.
 * ShortDateTimeFormat stands apart and rewrites a locale's pattern letter by letter.
 */
#include "ui/core/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace k230r {

QString QtTranslationLocale(int languageId) {
    switch (languageId) {
        case 2: return QStringLiteral("zh_CN");
        case 3: return QStringLiteral("zh_TW");
        case 4: return QStringLiteral("de");
        case 5: return QStringLiteral("ru");
        default: return {};
    }
}

QLocale QtFormatLocale(int languageId, const QLocale& system) {
    const QString name = QtTranslationLocale(languageId);
    const QLocale wanted = name.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(name);
    // The script counts too: a Hong Kong system (Chinese, traditional script) keeps its own
    // formats under zh_TW but not under zh_CN.
    const bool same = system.language() == wanted.language() && system.script() == wanted.script();
    return same ? system : wanted;
}

QString ShortDateTimeFormat(const QLocale& locale) {
    const QString pattern = locale.dateTimeFormat(QLocale::ShortFormat);
    // The letters Qt writes as fields; "AP", "ap", "A" and "a" are its AM/PM.
    const QString fields = QStringLiteral("dMyhHmsztAa");
    const bool twelveHours = pattern.contains(QLatin1Char('h'));
    QString written;
    bool quoted = false;
    bool leftOut = false;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        const QChar c = pattern[at];
        // Quoted text, signs and letters beyond ASCII are copied as they are.
        if (c == QLatin1Char('\'') || quoted || !(c.isLetter() && c.unicode() < 0x80) || fields.contains(c)) {
            if (c == QLatin1Char('\'')) quoted = !quoted;
            written += c;
            if ((c == QLatin1Char('A') || c == QLatin1Char('a')) && !quoted && at + 1 < pattern.size() &&
                pattern[at + 1].toLower() == QLatin1Char('p')) {
                // The P goes along with its A here; alone it is no field and would be dropped as
                // unknown.
                written += pattern[++at];
            }
            continue;
        }
        // A run of a letter Qt does not know.
        while (at + 1 < pattern.size() && pattern[at + 1] == c) ++at;
        // "Bh:mm" becomes "APh:mm", while "BH:mm" becomes "H:mm".
        if ((c == QLatin1Char('B') || c == QLatin1Char('b')) && twelveHours) {
            written += QStringLiteral("AP");
        } else {
            leftOut = true;
        }
    }
    // Without the letter, no blank stays doubled or at an end.
    return leftOut ? written.simplified() : written;
}

QtTranslations::QtTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
    QLocale::setDefault(QLocale::system());
}

bool QtTranslations::Load(int languageId) {
    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
        installed_.reset();
    }
    // Comes before the returns below, so the formats change even when no translation is needed or
    // found.
    QLocale::setDefault(QtFormatLocale(languageId, QLocale::system()));
    const QString locale = QtTranslationLocale(languageId);
    if (locale.isEmpty()) return true;
    auto translator = std::make_unique<QTranslator>();
    // Only qtbase: the widgets, the message boxes and the file dialogs are all there.
    if (!translator->load(QStringLiteral("qtbase_") + locale, folder_)) return false;
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
    return true;
}

}  // namespace k230r
