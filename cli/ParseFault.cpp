#include "cli/ParseFault.h"

#include <algorithm>
#include <optional>

namespace zentorra::cli {

namespace {

// An argument that is an option: its name without the dashes, and the name as typed, both
// without a value given with "=". Nothing for a value, "-" alone or the "--" that ends options.
struct TypedOption {
    QString name;
    QString typed;
    bool withValue = false;
};

std::optional<TypedOption> AsOption(const QString& argument) {
    if (!argument.startsWith(u'-') || argument == QStringLiteral("-") ||
        argument == QStringLiteral("--")) {
        return std::nullopt;
    }
    const qsizetype equals = argument.indexOf(u'=');
    const QString typed = equals < 0 ? argument : argument.left(equals);
    const qsizetype dashes = typed.startsWith(QStringLiteral("--")) ? 2 : 1;
    return TypedOption{typed.mid(dashes), typed, equals >= 0};
}

// The options of the arguments in order, up to the "--" that ends them. The program's own path
// comes first and is skipped.
QList<TypedOption> OptionsTyped(const QStringList& arguments) {
    QList<TypedOption> typed;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        if (const std::optional<TypedOption> option = AsOption(arguments[i])) {
            typed.append(*option);
        }
    }
    return typed;
}

const QCommandLineOption* Find(const QList<QCommandLineOption>& options, const QString& name) {
    const auto found = std::find_if(options.begin(), options.end(), [&name](const auto& option) {
        return option.names().contains(name);
    });
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

ParseFault DescribeParseFault(const QCommandLineParser& parser, const QStringList& arguments,
                              const QList<QCommandLineOption>& options) {
    const QList<TypedOption> typed = OptionsTyped(arguments);
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const auto match = std::find_if(typed.begin(), typed.end(), [&unknown](const auto& one) {
            return one.name == unknown.first();
        });
        // Short options run together (-xy) are named one by one.
        const QString dashes =
            unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return {ParseFault::Kind::UnknownOption,
                match != typed.end() ? match->typed : dashes + unknown.first(), QString()};
    }
    for (const TypedOption& one : typed) {
        const QCommandLineOption* option = Find(options, one.name);
        if (one.withValue && option != nullptr && option->valueName().isEmpty()) {
            return {ParseFault::Kind::UnexpectedValue, one.typed, QString()};
        }
    }
    // A value is missing only after the last argument: any other is taken as the value.
    if (!typed.isEmpty() && !typed.last().withValue && arguments.last() == typed.last().typed) {
        const QCommandLineOption* option = Find(options, typed.last().name);
        if (option != nullptr && !option->valueName().isEmpty()) {
            return {ParseFault::Kind::MissingValue, typed.last().typed, QString()};
        }
    }
    return {ParseFault::Kind::Other, QString(), parser.errorText()};
}

}  // namespace zentorra::cli
