#pragma once

#include <QList>
#include <QString>
#include <QTranslator>

namespace zentorra::cli {

// The translations built into a program, in the user's language: on Linux the language of
// LC_ALL, LC_MESSAGES or LANG, on Windows the user's display language. They are the program's
// own messages, compiled into it under :/i18n as catalogue_LANGUAGE.qm, and beside them the
// command-line words both programs share (CommandLineWords), compiled from one catalogue of
// their own. A language with no translation leaves every text in English.
class ProgramTranslation {
  public:
    explicit ProgramTranslation(const QString& catalogue);
    ProgramTranslation(const ProgramTranslation&) = delete;
    ProgramTranslation& operator=(const ProgramTranslation&) = delete;

    // Hands both translations to the application object, so that tr() finds them. Needs one.
    void Install();

    // Asks the translations directly, which works before any application object exists. Named
    // and called as Qt's own translate(context, source), so that lupdate collects the texts; a
    // text neither translation has stays as written.
    QString translate(const char* context, const char* source) const;

  private:
    // Loads the catalogue's translation for the user's language, when there is one; a
    // translator left empty translates nothing.
    void Load(QTranslator& translator, const QString& catalogue);

    QTranslator own_;
    QTranslator shared_;
    // Those of the two that the user's language has, the program's own first.
    QList<QTranslator*> loaded_;
};

}  // namespace zentorra::cli
