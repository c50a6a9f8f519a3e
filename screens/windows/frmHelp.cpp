#include "frmHelp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "Geometry.h"
#include "ZentorraVersion.h"

namespace zentorra::screens {

namespace {

constexpr double TextPoints = 10.5;
constexpr double HeadingPoints = 12;
// The least of the help still worth reading, in heights of its lines: twenty across (a key and
// the start of its action), twelve down. Less is shown only where nothing larger is uncovered.
constexpr int LeastLinesAcross = 20;
constexpr int LeastLinesDown = 12;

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
    : QWidget(board, Qt::Tool | Qt::WindowDoesNotAcceptFocus), text_(new QWidget(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Zentorra ヘルプ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    // The text is laid out on a page of its own that scrolls where the help has less room; the
    // labels made on the window go onto the page with the layout.
    auto* layout = new QVBoxLayout(text_);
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
    ScrollText(close);
}

// The page in a scroll area without a frame, the close button below it, always in view.
void frmHelp::ScrollText(QPushButton* close) {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrHelp"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(text_);
    close_ = close;
    auto* window = new QVBoxLayout(this);
    // The window may be made smaller than its text, which then scrolls.
    window->setSizeConstraint(QLayout::SetNoConstraint);
    window->addWidget(scroll_);
    window->addWidget(close, 0, Qt::AlignRight);
}

// The page and the close button below it, within the window's margins.
QSize frmHelp::WholeSize() const {
    const QMargins margins = layout()->contentsMargins();
    const QSize page = text_->sizeHint();
    const QSize button = close_->sizeHint();
    return {
        std::max(page.width(), button.width()) + margins.left() + margins.right(),
        page.height() + layout()->spacing() + button.height() + margins.top() + margins.bottom()};
}

QSize frmHelp::sizeHint() const {
    return close_ != nullptr ? WholeSize() : QWidget::sizeHint();
}

// The frame the window system gives the help once it is shown, until then the board's.
QMargins frmHelp::Frame(const HelpRoom& room) const {
    if (!isVisible() || frameGeometry() == geometry()) {
        return room.frame;
    }
    return FrameMargins(frameGeometry(), geometry());
}

void frmHelp::PlaceIn(const HelpRoom& room) {
    const QMargins frame = Frame(room);
    const QSize edges(frame.left() + frame.right(), frame.top() + frame.bottom());
    const int line = QFontMetrics(HelpFont(TextPoints)).height();
    const QSize whole = WholeSize() + edges;
    const QSize least =
        whole.boundedTo(QSize(LeastLinesAcross * line, LeastLinesDown * line) + edges);
    QRect place = PlaceHelp(room, whole, least);
    if (place.size() != whole) {
        // Scrolled, the help makes room for its scroll bars where it can.
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        place = PlaceHelp(room, whole + QSize(bar, bar), least);
    }
    setGeometry(place.marginsRemoved(frame));
}

}  // namespace zentorra::screens
