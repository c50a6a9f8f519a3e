#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentorra::cli {

// Why the command-line parser refused the arguments. Qt's own text says it in its words and
// quoting; both programs say it in theirs, from this.
struct ParseFault {
    enum class Kind {
        UnknownOption,    // an option no program knows
        MissingValue,     // an option that takes a value came last, without one
        UnexpectedValue,  // a flag given a value with "="
        Other,            // anything else: text holds the parser's own words
    };
    Kind kind = Kind::Other;
    // The option as it was typed, with its dashes and without a value: "--colour", "-x".
    QString option;
    QString text;
};

// Works out why parser.parse(arguments) failed, given the options the parser was set up with.
ParseFault DescribeParseFault(const QCommandLineParser& parser, const QStringList& arguments,
                              const QList<QCommandLineOption>& options);

}  // namespace zentorra::cli
