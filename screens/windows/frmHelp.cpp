#include "frmHelp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "Geometry.h"
#include "ZentorraVersion.h"

namespace zentorra::screens {

namespace {

constexpr double TextPoints = 10.5;
constexpr double HeadingPoints = 12;

// The board's font at a size of its own: the help is read by the quiz master at the desk, at
// whatever scale the board is shown for the room.
QFont HelpFont(double points, bool bold = false) {
    QFont font = BoardFont(points, bold);
    font.setPointSizeF(points);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(HelpFont(bold ? HeadingPoints : TextPoints, bold));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

frmHelp::frmHelp(const QList<KeyHelp>& keys, const QDir& folder, QWidget* board)
    : QWidget(board, Qt::Tool | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Zentorra ヘルプ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        AddLabel(this, QStringLiteral("lblHelpKeys"), QStringLiteral("キー操作"), true));
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(QFontMetrics(HelpFont(TextPoints)).height() * 2);
    for (qsizetype row = 0; row < keys.size(); ++row) {
        const auto index = QString::number(row);
        table->addWidget(AddLabel(this, QStringLiteral("lblKey(%1)").arg(index), keys[row].keys),
                         static_cast<int>(row), 0);
        table->addWidget(
            AddLabel(this, QStringLiteral("lblAction(%1)").arg(index), keys[row].action),
            static_cast<int>(row), 1);
    }
    layout->addLayout(table);
    layout->addWidget(
        AddLabel(this, QStringLiteral("lblHelpBuzz"),
                 QStringLiteral(
                     "早押し: チームを選ぶのは、最初に届いたキーだけです。\n"
                     "チームの選択中に届いたほかのキーは、CANCEL を押すか問題が終わるまで\n"
                     "無視され、届いた順と最初のキーからの遅れ（秒）がコンソールに表示されます。\n"
                     "チームのボタンをクリックすると、選択をそのチームに移せます。")));

    layout->addSpacing(QFontMetrics(HelpFont(TextPoints)).height());
    layout->addWidget(
        AddLabel(this, QStringLiteral("lblHelpAbout"), QStringLiteral("このソフトについて"), true));
    layout->addWidget(AddLabel(this, QStringLiteral("lblVersion"),
                               QStringLiteral("Zentorra バージョン " ZENTORRA_VERSION)));
    layout->addWidget(
        AddLabel(this, QStringLiteral("lblLicence"), QStringLiteral("ライセンス: MIT")));
    layout->addWidget(AddLabel(
        this, QStringLiteral("lblFolder"),
        QStringLiteral("フォルダー: %1").arg(QDir::toNativeSeparators(folder.absolutePath()))));
    layout->addWidget(
        AddLabel(this, QStringLiteral("lblFolderUse"),
                 QStringLiteral("コース「icdata.csv」とカード「carddata.csv」をここから読み、\n"
                                "バックアップ「_ztbak.tmp」と記録ファイルをここに書きます。")));

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdHelpClose"));
    close->setFont(HelpFont(TextPoints));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void frmHelp::PlaceBeside(const QWidget* board) {
    adjustSize();
    const QScreen* screen = board->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QRect beside = board->frameGeometry();
    const QSize outer = frameGeometry().size();
    int left = beside.right() + 1;
    if (left + outer.width() > room.right() + 1) {
        left = beside.left() - outer.width();
    }
    if (left < room.left()) {
        left = room.right() + 1 - outer.width();
    }
    const int top = std::clamp(beside.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - outer.height()));
    move(left, top);
}

}  // namespace zentorra::screens
