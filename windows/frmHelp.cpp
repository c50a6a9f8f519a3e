#include "windows/frmHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "start/ZentorraVersion.h"
#include "widgets/Geometry.h"
#include "widgets/PhraseBreaks.h"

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

QString FolderHeading() {
    return QStringLiteral("ゲームのフォルダー:");
}

QString FolderLine(const QString& folder) {
    return FolderHeading() + u' ' + folder;
}

// Qt's licence and where its text is: on Windows the packages put the licences, with the note on
// Qt's source, in a folder beside the programs; on Linux the system keeps the LGPL's text.
QString QtLicenceLine() {
#ifdef Q_OS_WIN
    const QString texts = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/licenses"));
#else
    const QString texts = QStringLiteral("/usr/share/common-licenses/LGPL-3");
#endif
    return QStringLiteral("Qt 6.4: GNU LGPL バージョン 3（全文: %1）").arg(texts);
}

// The lines of a sentence joined again, where they were broken only to keep the wide page
// compact; a sentence still begins a line of its own.
QString Sentences(const QString& text) {
    QString joined;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' || (i > 0 && text[i - 1] == u'。')) {
            joined += text[i];
        }
    }
    return joined;
}

// A folder's path broken after its separators where it is wider than a line; a name wider than
// a line stands on a line of its own.
QString WrapPath(const QString& path, const QFontMetricsF& metrics, qreal width) {
    QStringList lines{QString()};
    qsizetype start = 0;
    while (start < path.size()) {
        qsizetype end = start;
        while (end < path.size() && path[end] != u'/' && path[end] != u'\\') {
            ++end;
        }
        const QString piece = path.mid(start, std::min(end + 1, path.size()) - start);
        if (!lines.last().isEmpty() && metrics.horizontalAdvance(lines.last() + piece) > width) {
            lines.append(QString());
        }
        lines.last() += piece;
        start += piece.size();
    }
    return lines.join(u'\n');
}

}  // namespace

frmHelp::frmHelp(const QList<KeyHelp>& keys, const QDir& folder, QWidget* board)
    : QWidget(board, Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      text_(new QWidget(this)),
      folder_(QDir::toNativeSeparators(folder.absolutePath())) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Zentorra ヘルプ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    // The text is laid out on a page of its own that scrolls where the help has less room; the
    // labels made on the window go onto the page with the layout.
    auto* layout = new QVBoxLayout(text_);
    AddParagraph(QStringLiteral("lblHelpKeys"), QStringLiteral("キー操作"), true);
    AddKeys(keys);
    layout->addLayout(table_);
    AddParagraph(
        QStringLiteral("lblHelpBuzz"),
        QStringLiteral(
            "早押し: チームを選ぶのは、最初に押されたキーだけです。選んでいる間に押された\n"
            "ほかのキーは、CANCEL を押すか問題が終わるまで無視されます。押した順と、\n"
            "最初のキーから何秒遅れたかは、コンソールに出ます。画面が1つでコンソールが\n"
            "ないときは、ボードのタイトルバーに出ます（全画面では F11 で戻すと見えます）。\n"
            "チームのボタンをクリックすると、そのチームに選び直せます。"));
    AddParagraph(
        QStringLiteral("lblHelpPhones"),
        QStringLiteral(
            "スマホ早押し: P で、参加用のアドレスと QR コードがコンソールに出ます。\n"
            "キーもスマホも押した時刻の順です。Ctrl+B の早押しチェックはゲームに入りません。"));

    layout->addSpacing(QFontMetrics(HelpFont(TextPoints)).height());
    AddParagraph(QStringLiteral("lblHelpAbout"), QStringLiteral("このソフトについて"), true);
    // The version with this program's licence on one line, Qt's on the next: the help keeps to
    // the height of a laptop's screen.
    AddParagraph(QStringLiteral("lblVersion"),
                 QStringLiteral("Zentorra バージョン " ZENTORRA_VERSION "（ライセンス: MIT）"));
    AddParagraph(QStringLiteral("lblLicence"), QtLicenceLine());
    folderLabel_ = AddLabel(this, QStringLiteral("lblFolder"), FolderLine(folder_));
    layout->addWidget(folderLabel_);
    AddParagraph(QStringLiteral("lblFolderUse"),
                 QStringLiteral("コース「icdata.csv」とカード「carddata.csv」をここから読み、\n"
                                "バックアップ「_ztbak.tmp」と記録ファイルをここに保存します。"));

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdHelpClose"));
    close->setFont(HelpFont(TextPoints));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScrollText(close);
    LayOutFor(std::numeric_limits<int>::max());
}

// The table of the keys, laid out wide until the help is placed.
void frmHelp::AddKeys(const QList<KeyHelp>& keys) {
    table_ = new QGridLayout;
    table_->setHorizontalSpacing(QFontMetrics(HelpFont(TextPoints)).height() * 2);
    for (qsizetype row = 0; row < keys.size(); ++row) {
        const auto index = QString::number(row);
        keys_.append({AddLabel(this, QStringLiteral("lblKey(%1)").arg(index), keys[row].keys),
                      keys[row].keys});
        actions_.append(
            {AddLabel(this, QStringLiteral("lblAction(%1)").arg(index), keys[row].action),
             keys[row].action});
    }
}

// A paragraph or a heading of the page, in the lines it is written in.
void frmHelp::AddParagraph(const QString& name, const QString& text, bool heading) {
    QLabel* label = AddLabel(this, name, text, heading);
    paragraphs_.append({label, text});
    text_->layout()->addWidget(label);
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

// The keys in the first column, their actions beside them, every text in its own lines.
void frmHelp::LayOutWide() {
    for (qsizetype row = 0; row < keys_.size(); ++row) {
        const auto at = static_cast<int>(row);
        for (const auto& [label, text] : {keys_[row], actions_[row]}) {
            table_->removeWidget(label);
            label->setText(text);
            label->setIndent(0);
        }
        table_->addWidget(keys_[row].label, at, 0);
        table_->addWidget(actions_[row].label, at, 1);
    }
    for (const auto& [label, text] : paragraphs_) {
        label->setText(text);
    }
    folderLabel_->setText(FolderLine(folder_));
}

// Each key on a line of its own, its action below it set in by two characters, and every text
// broken between phrases to the page's width.
void frmHelp::LayOutNarrow(int width) {
    const QMargins margins = text_->layout()->contentsMargins();
    const int lineWidth = width - margins.left() - margins.right();
    const QFontMetricsF metrics(HelpFont(TextPoints));
    const int indent = QFontMetrics(HelpFont(TextPoints)).horizontalAdvance(QStringLiteral("　　"));
    for (qsizetype row = 0; row < keys_.size(); ++row) {
        const auto at = static_cast<int>(2 * row);
        QLabel* key = keys_[row].label;
        QLabel* action = actions_[row].label;
        table_->removeWidget(key);
        table_->removeWidget(action);
        key->setText(WrapAtPhrases(keys_[row].text, metrics, lineWidth));
        action->setIndent(indent);
        action->setText(WrapAtPhrases(actions_[row].text, metrics, lineWidth - indent));
        table_->addWidget(key, at, 0);
        table_->addWidget(action, at + 1, 0);
    }
    for (const auto& [label, text] : paragraphs_) {
        label->setText(WrapAtPhrases(Sentences(text), QFontMetricsF(label->font()), lineWidth));
    }
    const QString folder = FolderLine(folder_);
    folderLabel_->setText(metrics.horizontalAdvance(folder) <= lineWidth
                              ? folder
                              : FolderHeading() + u'\n' + WrapPath(folder_, metrics, lineWidth));
}

void frmHelp::LayOutFor(int width) {
    LayOutWide();
    FitPage();
    if (width < text_->sizeHint().width()) {
        LayOutNarrow(width);
        FitPage();
    }
    laidOutFor_ = width;
}

// The page takes the size its text now needs; the layouts measure it afresh, since the labels of
// a window not yet shown do not tell them of their new texts.
void frmHelp::FitPage() {
    table_->invalidate();
    text_->layout()->invalidate();
    text_->adjustSize();
}

// The place of the window's frame for the text as it is laid out: whole where there is room,
// else as large as the room allows, with room for the scroll bars where it can.
QRect frmHelp::Place(const HelpRoom& room, QMargins frame) const {
    const QSize edges(frame.left() + frame.right(), frame.top() + frame.bottom());
    const int line = QFontMetrics(HelpFont(TextPoints)).height();
    const QSize whole = WholeSize() + edges;
    const QSize least =
        whole.boundedTo(QSize(LeastLinesAcross * line, LeastLinesDown * line) + edges);
    QRect place = PlaceHelp(room, whole, least);
    if (place.size() != whole) {
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        place = PlaceHelp(room, whole + QSize(bar, bar), least);
    }
    return place;
}

// The width the page has in view in a window of the place: less the frame, the window's margins
// and, where the text scrolls up and down, the scroll bar.
int frmHelp::PageWidthIn(QRect place, QMargins frame) const {
    const QMargins margins = layout()->contentsMargins();
    const bool scrolls = place.height() < WholeSize().height() + frame.top() + frame.bottom();
    const int bar = scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
    return place.width() - frame.left() - frame.right() - margins.left() - margins.right() - bar;
}

// The wide layout where the place found for it holds its width, else the text laid out for the
// width found and placed again; should the new place be narrower still, laid out again for that.
void frmHelp::PlaceIn(const HelpRoom& room) {
    const QMargins frame = Frame(room);
    LayOutFor(std::numeric_limits<int>::max());
    QRect place = Place(room, frame);
    for (int width = PageWidthIn(place, frame);
         width > 0 && width < laidOutFor_ && width < text_->sizeHint().width();
         width = PageWidthIn(place, frame)) {
        LayOutFor(width);
        place = Place(room, frame);
    }
    setGeometry(place.marginsRemoved(frame));
}

}  // namespace zentorra::screens
