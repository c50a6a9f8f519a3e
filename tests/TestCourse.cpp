#include "TestCourse.h"

#include <QFile>
#include <QStringEncoder>

namespace zentorra::testing {

void SetCourse(GameState& state, std::initializer_list<std::pair<int, int16_t>> specialStops) {
    for (int stop = 0; stop < StopCount; ++stop) {
        state.stopName[stop] = QStringLiteral("S%1").arg(stop);
        state.stopLabel[stop] = QString::number(stop);
        state.stopKind[stop] = KindPlain;
    }
    state.stopKind[GoalStop] = KindGoal;
    for (const auto& [stop, kind] : specialStops) {
        state.stopKind[stop] = kind;
    }
}

void SetEvenCards(GameState& state) {
    for (int card = 0; card < CardCount; ++card) {
        state.cardTitle[card] = QStringLiteral("Card%1").arg(card);
        state.cardThreshold[card] = 6.25F * static_cast<float>(card);
    }
}

namespace {

QByteArray InCodePage932(const QString& text) {
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

}  // namespace

QByteArray CourseFileText(const GameState& state) {
    return InCodePage932(CourseFileString(state));
}

QString CourseFileString(const GameState& state) {
    QString text;
    for (int stop = 0; stop < StopCount; ++stop) {
        text += QStringLiteral("%1,%2,%3\r\n")
                    .arg(state.stopName[stop], state.stopLabel[stop])
                    .arg(state.stopKind[stop]);
    }
    return text;
}

QByteArray CardFileText(const GameState& state) {
    QString text;
    for (int card = 0; card < CardCount; ++card) {
        text +=
            QStringLiteral("%1,%2\r\n").arg(state.cardTitle[card]).arg(state.cardThreshold[card]);
    }
    return InCodePage932(text);
}

void WriteFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QByteArray BackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams) {
    QByteArray text = QByteArray::number(questionCount) + "\r\n";
    for (const auto& team : teams) {
        text += QByteArray::number(team[0]) + ',' + QByteArray::number(team[1]) + ',' +
                QByteArray::number(team[2]) + ',' + QByteArray::number(team[3]) + "\r\n";
    }
    return text;
}

GameFixture::GameFixture() : screen(state), game(state, screen, Folder()) {
    SetCourse(state, {});
    SetEvenCards(state);
}

void GameFixture::StartNewGame() {
    WriteFile(Folder(), CourseFileName, CourseFileText(state));
    WriteFile(Folder(), CardFileName, CardFileText(state));
    ASSERT_TRUE(game.Load());
    screen.log.clear();
}

void GameFixture::Select(int16_t team) {
    game.OnTeamButton(team);
    screen.log.clear();
}

}  // namespace zentorra::testing
