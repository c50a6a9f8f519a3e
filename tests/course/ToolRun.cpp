/*
 * Runs a program as a child process with a controlled locale, waits up to 30 seconds, and returns
 * its exit status and captured output in a ToolRun.
 */
#include "ToolRun.h"

#include <QProcess>
#include <QStringList>

#include <string_view>

namespace zentorra::course {

ToolRun RunTool(const Strings& words, const Strings& locale, const char* output) {
    return RunProgram(ZENTORRA_COURSE_TOOL, words, locale, output);
}

ToolRun RunProgram(const char* program, const Strings& words, const Strings& locale,
                   const char* output) {
    QStringList arguments;
    for (const char* word : words) {
        // Only a whole word is replaced: "DATA/x" passes through unchanged.
        arguments << (std::string_view(word) == "DATA" ? QStringLiteral(ZENTORRA_DATA_DIR)
                                                       : QString::fromUtf8(word));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Cleared before the caller's settings go in, since an inherited LC_ALL would override LANG=C.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const char* word : locale) {
        const QString setting = QString::fromLatin1(word);
        // Splits at the first '=' only, so "A=b=c" sets A to "b=c".
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    if (output != nullptr) {
        // With the output redirected to a file, run.out stays empty.
        process.setStandardOutputFile(QString::fromLatin1(output));
    }
    process.start(QString::fromUtf8(program), arguments);
    ToolRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        // What went wrong with the process itself, for the failure message.
        run.err = process.errorString().toStdString();
        // Ends a child that timed out; status keeps its initial -1, so expecting 0, 1 or 2 fails.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace zentorra::course
