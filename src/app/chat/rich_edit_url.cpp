/*
 * Stores the chat log as one UTF-16 text with a table of lines and a table of format runs beside
 * it, and draws it in a scroll area. AddRichLine parses markup, appends to the three stores, trims
 * the oldest lines and scrolls unless the user is busy with the log. LayoutOf turns stored lines
 * into Qt layouts on demand and caches them by line number, so a change to the numbering, the
 * width, the font or the colours must be followed by ForgetLayouts and then UpdateRange.
 * ForEachPiece cuts lines at run and link edges for drawing, for LineRuns and for saving.
 */
#include "app/chat/rich_edit_url.h"

#include "app/chat/chat_log_accessible.h"
#include "app/chat/find_dialog.h"
#include "app/platform/list_view.h"
#include "app/platform/prompts.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "core/chat/markup.h"
#include "core/chat/rtf_writer.h"
#include "core/text/text_encoding.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextLayout>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace vantalo {

namespace {

constexpr int kBaseFontSize = 8;
// Also keeps sizes within the std::uint8_t in which a run stores them.
constexpr int kMaxFontSize = 200;
// Layouts kept beyond those in view.
constexpr std::size_t kKeptLayouts = 256;
// One repaint per frame at most while lines arrive.
constexpr int kFrameMs = 16;

std::uint32_t Rgb(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

QString Q(std::u16string_view units) {
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

std::u16string_view Units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The address finder reads bytes: one byte per unit keeps its positions.
// Latin-1 units stay (0xA0 still ends an address), spaces beyond it end
// one too, and every other unit reads as a letter.
std::string Narrow(std::u16string_view units) {
    // Byte n of the result stands for unit n, so ranges found in it apply to the original text
    // unchanged. U+4E2D becomes 0xC0 and counts as a letter, U+3000 becomes a blank and ends an
    // address, and a surrogate pair gives two bytes.
    std::string out(units.size(), ' ');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c < 0x100) out[i] = static_cast<char>(c);
        else if ((c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0x202F || c == 0x205F) out[i] = ' ';
        else out[i] = static_cast<char>(0xC0);
    }
    return out;
}

} // namespace

TRichEditURL::TRichEditURL(QWidget* parent) : QAbstractScrollArea(parent) {
    // Before anything asks for (and caches) the log's accessible interface.
    InstallChatLogAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, 0);

    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(kBaseFontSize);
    setFont(font);

    repaintTimer_.setSingleShot(true);
    repaintTimer_.setInterval(kFrameMs);
    connect(&repaintTimer_, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    // actionTriggered comes from the user's handling of the bar and not from setValue, so the
    // scrolling done by AddRichLine does not reach ScrollAction.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &TRichEditURL::ScrollAction);
    dragScroll_.setInterval(50);
    connect(&dragScroll_, &QTimer::timeout, this, &TRichEditURL::DragStep);
    SetColors(background_, text2_);
    // The zoom keys work wherever the focus is in the log's window (most of
    // the time in the input line).
    const auto zoomKeys = [this](QList<QKeySequence> keys, void (TRichEditURL::*zoom)()) {
        QList<QKeySequence> unique;
        for (const QKeySequence& k : keys)
            if (!k.isEmpty() && !unique.contains(k)) unique.append(k);
        auto* action = new QAction(this);
        action->setShortcuts(unique);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, zoom);
        addAction(action);
    };
    zoomKeys({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
              QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_Plus)},
             &TRichEditURL::ZoomIn);
    zoomKeys({QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus),
              QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_Minus)},
             &TRichEditURL::ZoomOut);
    zoomKeys({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_0)},
             &TRichEditURL::ResetZoom);
    ShowFocusFrame(this);
    setAccessibleName(QStringLiteral("Chat log"));
}

TRichEditURL::~TRichEditURL() = default;

void TRichEditURL::SetPrompts(Prompts* prompts) { prompts_ = prompts; }

// Creates the built-in prompts on first use, from a const method, hence the const_cast. An object
// given to SetPrompts takes precedence; it is not owned here and has to stay alive while it is
// set.
Prompts& TRichEditURL::prompts() const {
    if (prompts_) return *prompts_;
    auto* self = const_cast<TRichEditURL*>(this);
    if (!self->ownPrompts_) self->ownPrompts_ = std::make_unique<QtPrompts>();
    return *self->ownPrompts_;
}

void TRichEditURL::SetColors(TColor background, TColor text2) {
    background_ = background;
    text2_ = text2;
    const QColor text = ToQColor(text2, clSilver);
    // Lines added from now on take this colour as their default, since AddRichLine copies it into
    // their runs; runs already stored keep theirs.
    defaultRgb_ = Rgb(text);
    QPalette pal = palette();
    const QColor bg = ToQColor(background, clBlack);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, bg);
        pal.setColor(group, QPalette::Text, text);
    }
    // The selection stays visible without the keyboard focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    // Laid-out lines chose their readable colours against the old background.
    ForgetLayouts();
    UpdateRange();
    viewport()->update();
}

// Accepts only 1 to 200 written in digits: "", "0", "201" and "12pt" leave 0, which makes
// FontSizeFor use the widget's font. The limit of four characters keeps the sum from overflowing.
// Runs already stored keep their own size.
void TRichEditURL::SetFontSizeText(const std::string& size) {
    fontSize_ = 0;
    if (size.empty() || size.size() > 4) return;
    int value = 0;
    for (char c : size) {
        if (c < '0' || c > '9') return;
        value = value * 10 + (c - '0');
    }
    if (value >= 1 && value <= kMaxFontSize) fontSize_ = value;
}

int TRichEditURL::FontSizeFor() const {
    if (fontSize_ > 0) return fontSize_;
    const int base = font().pointSize();
    return base > 0 ? base : kBaseFontSize;
}

// ---- the lines ----

void TRichEditURL::AddRichLine(const std::string& markupLine) {
    const MarkupLine line = ParseMarkup(markupLine, currentColor_, formatCodes_);
    // Asked before the text grows, because the append moves the end of the log.
    const bool reading = Reading();
    const auto size = static_cast<std::uint8_t>(std::clamp(FontSizeFor(), 1, kMaxFontSize));

    // Breaks stand between lines and not after the last one: "ab" and "c" are kept with one break
    // between them and have the line starts 0 and 3.
    if (!lines_.empty()) text_ += u'\n';
    const std::size_t lineStart = text_.size();
    lines_.push_back({lineStart, static_cast<std::uint32_t>(runs_.size())});
    const std::size_t firstRun = runs_.size();
    // The line's text is one text: decoded as a whole, piece by piece.
    const Decoding decoding = DecodingOf(line.text, WireEncoding());
    // Colours are resolved now: text in the log keeps its colour when the
    // default colour changes later. Neighbours that look the same are one run.
    TColor lastColor = clDefault;
    std::uint32_t lastRgb = defaultRgb_;
    for (const MarkupRun& run : line.runs) {
        if (run.length == 0) continue;
        // Counted from the start of the line, so dropping older lines does not have to touch the
        // runs that stay.
        const auto start = static_cast<std::uint32_t>(text_.size() - lineStart);
        AppendDecoded(text_, std::string_view(line.text).substr(run.start, run.length), decoding);
        std::uint32_t rgb = defaultRgb_;
        if (run.color != clDefault) {
            if (run.color != lastColor) lastRgb = Rgb(ToQColor(run.color, text2_));
            lastColor = run.color;
            rgb = lastRgb;
        }
        const std::uint32_t background =
            run.background == clDefault ? kNoBackground : Rgb(ToQColor(run.background, background_));
        // The piece's text is already appended, and a run reaches to the start of the next one, so
        // skipping the push lengthens the previous run. The firstRun test keeps this from reaching
        // back into the line before.
        if (runs_.size() > firstRun && runs_.back().rgb == rgb && runs_.back().style == run.style &&
            runs_.back().background == background)
            continue;
        runs_.push_back({start, rgb, background, run.style, size});
    }
    currentColor_ = line.endColor;

    if (LineCount() > maxLines_)
        DropOldestLines(std::min(LineCount() - 1, LineCount() - maxLines_ + maxLines_ / 16));

    appending_ = true;
    UpdateRange();
    if (disableAutoscroll_) {
        // Nothing moves: positions before the end are untouched by appending.
    } else if (selecting_) {
        // The user drags a selection: the log holds still under the pointer
        // until the button is released.
        scrollWhenReleased_ = true;
    } else if (reading) {
        // The player reads with the caret: the new line comes below it.
    } else {
        // Caret and anchor move to the new end together, which leaves nothing selected, and the
        // view follows them.
        reading_ = false;
        anchor_ = position_ = TextLength();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    appending_ = false;
    ScheduleRepaint();
    AnnounceLine(LineCount() - 1);
}

void TRichEditURL::SetMaxLines(int lines) { maxLines_ = std::max(1, lines); }

// Refuses to empty the log: lines_[count] must exist, since its start gives the cut. With line
// starts 0, 3 and 5, dropping one line cuts 3 units and leaves the starts 0 and 2.
void TRichEditURL::DropOldestLines(int count) {
    if (count <= 0 || count >= LineCount()) return;
    const auto kept = static_cast<std::size_t>(count);
    // The text up to the kept first line, its line break included.
    const std::uint64_t cut = lines_[kept].textStart;
    const std::uint32_t runCut = lines_[kept].firstRun;
    // Screen readers drop the same text from their copy of the log.
    const QString removed = QAccessible::isActive()
                                ? Q(std::u16string_view(text_).substr(0, static_cast<std::size_t>(cut)))
                                : QString();
    text_.erase(0, static_cast<std::size_t>(cut));
    runs_.erase(runs_.begin(), runs_.begin() + runCut);
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kept));
    for (StoredLine& l : lines_) {
        l.textStart -= cut;
        l.firstRun -= runCut;
    }
    // What the user selected keeps its place in the text that stays.
    const auto shift = static_cast<long>(cut);
    // An end of the selection that lay inside the removed text lands on 0.
    anchor_ = std::max(0L, anchor_ - shift);
    position_ = std::max(0L, position_ - shift);
    // The view keeps showing the same lines while they are there.
    QScrollBar* bar = verticalScrollBar();
    // Read before UpdateRange, which may change the bar's range and with it the value. The bar
    // counts in lines, so the same lines stay in view at shown minus count.
    const int shown = bar->value();
    ForgetLayouts();
    UpdateRange();
    bar->setValue(std::max(bar->minimum(), shown - count));
    viewport()->update();
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, 0, removed);
        QAccessible::updateAccessibility(&event);
    }
}

// The result points into text_ and is void once text is appended or removed. Its end lies one unit
// before the next line's start, which leaves out the break.
std::u16string_view TRichEditURL::LineUnits(int line) const {
    const std::size_t start = LineStart(line);
    const std::size_t end = line + 1 < LineCount() ? LineStart(line + 1) - 1 : text_.size();
    return std::u16string_view(text_).substr(start, end - start);
}

int TRichEditURL::LineOf(long position) const {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), static_cast<std::uint64_t>(std::max(0L, position)),
                                     [](std::uint64_t pos, const StoredLine& l) { return pos < l.textStart; });
    return std::max(0, static_cast<int>(it - lines_.begin()) - 1);
}

// Calls f for consecutive pieces that have one format and lie wholly inside or outside a link: a
// run over 0 to 20 with a link at 5 of length 10 gives 0 to 5, 5 to 15 and 15 to 20. The link
// index only moves forward, so links must be sorted and must not overlap. A line without runs
// gives no call.
template <typename F>
void TRichEditURL::ForEachPiece(int line, const std::vector<TextRange>& links, F f) const {
    const std::size_t length = LineUnits(line).size();
    const std::size_t first = lines_[static_cast<std::size_t>(line)].firstRun;
    const std::size_t last = line + 1 < LineCount() ? lines_[static_cast<std::size_t>(line) + 1].firstRun
                                                    : runs_.size();
    std::size_t link = 0;
    for (std::size_t r = first; r < last; ++r) {
        const StoredRun& run = runs_[r];
        std::size_t at = run.start;
        const std::size_t stop = r + 1 < last ? runs_[r + 1].start : length;
        while (at < stop) {
            while (link < links.size() && links[link].start + links[link].length <= at) ++link;
            std::size_t pieceEnd = stop;
            bool isLink = false;
            if (link < links.size()) {
                const TextRange& l = links[link];
                if (l.start > at) {
                    pieceEnd = std::min(stop, l.start);
                } else {
                    pieceEnd = std::min(stop, l.start + l.length);
                    isLink = true;
                }
            }
            // Addresses show as links do, underlined in their own colour.
            f(Piece{at, pieceEnd - at, run.rgb, run.background,
                    static_cast<std::uint8_t>(run.style | (isLink ? fsUnderline : 0)), run.size,
                    isLink});
            at = pieceEnd;
        }
    }
}

// Fills in the log's background before swapping, so reversed text without a background of its own
// appears in the log's background colour, on its own text colour.
std::pair<std::uint32_t, std::uint32_t> TRichEditURL::ShownColors(const Piece& p) const {
    std::uint32_t text = p.rgb;
    std::uint32_t background =
        p.background == kNoBackground ? Rgb(palette().color(QPalette::Base)) : p.background;
    if (p.style & fsReverse) std::swap(text, background);
    return {text, background};
}

QString TRichEditURL::LineText(int line) const { return Q(LineUnits(line)); }

std::vector<TRichEditURL::Run> TRichEditURL::LineRuns(int line) const {
    std::vector<Run> out;
    const std::u16string_view units = LineUnits(line);
    const std::vector<TextRange> links = FindLinks(Narrow(units));
    std::size_t link = 0;
    ForEachPiece(line, links, [&](const Piece& p) {
        QString href;
        if (p.link) {
            while (links[link].start + links[link].length <= p.start) ++link;
            // A link that spans several runs gives the whole address to each of its pieces, not
            // just the part shown there.
            href = Q(units.substr(links[link].start, links[link].length));
        }
        const auto [text, background] = ShownColors(p);
        const bool ownBackground = p.background != kNoBackground || (p.style & fsReverse);
        out.push_back({Q(units.substr(p.start, p.length)), QColor::fromRgb(text), p.style, p.size,
                       href, ownBackground ? QColor::fromRgb(background) : QColor()});
    });
    return out;
}

QString TRichEditURL::toPlainText() const { return Q(text_); }

void TRichEditURL::ClearLog() {
    std::u16string().swap(text_);
    std::vector<StoredRun>().swap(runs_);
    std::vector<StoredLine>().swap(lines_);
    anchor_ = position_ = 0;
    selecting_ = false;
    reading_ = false;
    // Otherwise the next line would go on in the colour the last one ended with.
    currentColor_ = clDefault;
    ForgetLayouts();
    UpdateRange();
    viewport()->update();
}

// ---- selection ----

QString TRichEditURL::SelectedText() const {
    return Q(std::u16string_view(text_).substr(static_cast<std::size_t>(SelectionStart()),
                                               static_cast<std::size_t>(SelectionEnd() - SelectionStart())));
}

// ---- layout and view ----

void TRichEditURL::ForgetLayouts() {
    layouts_.clear();
    topCount_ = 0;
    topHeight_ = 0;
    topFilled_ = false;
}

// Returns the cached layout or builds it. The reference is good only until a later call trims the
// cache or ForgetLayouts runs, so finish with one line before asking for another.
TRichEditURL::Layout& TRichEditURL::LayoutOf(int line) const {
    Layout& entry = layouts_[line];
    entry.used = ++layoutUse_;
    if (entry.layout) return entry;

    const std::u16string_view units = LineUnits(line);
    entry.links = FindLinks(Narrow(units));
    QFont base = font();
    const std::size_t first = lines_[static_cast<std::size_t>(line)].firstRun;
    // An empty line is as tall as the text it would have had.
    const qreal zoom = zoom_ / qreal(kNormalZoom);
    // The line has a run of its own if the next line's firstRun is greater, or if it is the last
    // line and runs_ goes on beyond first. Zoom enters only here and in the piece formats below;
    // the stored sizes stay as they were.
    base.setPointSizeF(zoom * (first < runs_.size() && (line + 1 == LineCount() || lines_[static_cast<std::size_t>(line) + 1].firstRun > first)
                                   ? runs_[first].size
                                   : FontSizeFor()));
    entry.layout = std::make_unique<QTextLayout>(Q(units), base);
    QList<QTextLayout::FormatRange> formats;
    // What a sender hid in the background colour (the log's or one of the
    // sender's own) shows, so what is seen of a link is what opens.
    ForEachPiece(line, entry.links, [&](const Piece& p) {
        QTextCharFormat f;
        const auto [text, background] = ShownColors(p);
        f.setForeground(QColor::fromRgb(ReadableRgb(text, background, defaultRgb_)));
        if (p.background != kNoBackground || (p.style & fsReverse))
            f.setBackground(QColor::fromRgb(background));
        if (p.style & fsBold) f.setFontWeight(QFont::Bold);
        if (p.style & fsItalic) f.setFontItalic(true);
        if (p.style & fsUnderline) f.setFontUnderline(true);
        if (p.style & fsStrikeOut) f.setFontStrikeOut(true);
        f.setFontPointSize(zoom * p.size);
        formats.append({static_cast<int>(p.start), static_cast<int>(p.length), f});
    });
    entry.layout->setFormats(formats);
    QTextOption option;
    // Breaks inside a word that is wider than the view, as there is no horizontal bar to reach the
    // rest.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    entry.layout->setTextOption(option);
    entry.layout->setCacheEnabled(true);
    const qreal width = TextWidth();
    qreal y = 0;
    entry.layout->beginLayout();
    for (QTextLine l = entry.layout->createLine(); l.isValid(); l = entry.layout->createLine()) {
        l.setLineWidth(width);
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    entry.layout->endLayout();
    entry.height = std::max(1, static_cast<int>(std::ceil(y)));

    // Keep the layouts of what was recently in view, not of the whole log.
    if (layouts_.size() > 2 * kKeptLayouts) {
        std::vector<std::uint64_t> uses;
        uses.reserve(layouts_.size());
        for (const auto& [_, l] : layouts_) uses.push_back(l.used);
        // With 513 layouts cached, this finds the stamp of the 256th most recent one, and older
        // entries go. The current line has just got the highest stamp, so it survives and is
        // looked up again after the erasing.
        std::nth_element(uses.begin(), uses.end() - kKeptLayouts, uses.end());
        const std::uint64_t keepFrom = *(uses.end() - kKeptLayouts);
        for (auto it = layouts_.begin(); it != layouts_.end();)
            it = it->second.used < keepFrom ? layouts_.erase(it) : std::next(it);
        return layouts_.at(line);
    }
    return entry;
}

void TRichEditURL::ScheduleRepaint() {
    // A running timer is not restarted: otherwise lines arriving faster than one per 16 ms would
    // put the repaint off again and again.
    if (!repaintTimer_.isActive()) repaintTimer_.start();
}

void TRichEditURL::paintEvent(QPaintEvent*) {
    repaintTimer_.stop();
    QPainter painter(viewport());
    const std::vector<Placed> placed = Place();
    const QPalette& pal = palette();
    QTextCharFormat selected;
    selected.setBackground(pal.brush(QPalette::Active, QPalette::Highlight));
    selected.setForeground(pal.brush(QPalette::Active, QPalette::HighlightedText));
    // A selection over several lines is drawn as one piece: past the ends of
    // its rows to the right edge, and from the left edge where it goes on.
    QTextCharFormat selectedRows = selected;
    selectedRows.setProperty(QTextFormat::FullWidthSelection, true);
    const long selStart = SelectionStart(), selEnd = SelectionEnd();
    for (const Placed& p : placed) {
        Layout& l = LayoutOf(p.line);
        QList<QTextLayout::FormatRange> selections;
        const long lineStart = static_cast<long>(LineStart(p.line));
        const long lineEnd = lineStart + static_cast<long>(LineUnits(p.line).size());
        if (selStart < selEnd && selStart <= lineEnd && selEnd > lineStart) {
            // Both ends are relative to the line. For a line over 10 to 15 and a selection from 12
            // to 20, from is 2, to is 6 (one past the text) and rows is true, so the highlight
            // runs on to the right edge.
            const long from = std::max(selStart, lineStart) - lineStart;
            // The line break is selected too when the selection goes on.
            const long to = std::min(selEnd, lineEnd + 1) - lineStart;
            const bool rows = selStart < lineStart || selEnd > lineEnd;
            if (to > from)
                selections.append({static_cast<int>(from), static_cast<int>(to - from), rows ? selectedRows : selected});
        }
        l.layout->draw(&painter, QPointF(kMargin, p.top), selections);
        // The caret, while the log has the focus.
        if (hasFocus() && position_ >= lineStart && position_ <= lineEnd) {
            // The end of the line counts as part of it, so the caret can stand behind the last
            // character. The next line starts one unit later, so only one line draws the caret.
            const int at = static_cast<int>(position_ - lineStart);
            const QTextLine row = l.layout->lineForTextPosition(at);
            if (row.isValid())
                painter.fillRect(QRectF(kMargin + row.cursorToX(at), p.top + row.y(), 2, row.height()),
                                 pal.color(QPalette::Text));
        }
    }
    // About a page of lines per page step.
    verticalScrollBar()->setPageStep(std::max(1, static_cast<int>(placed.size()) - 1));
}

void TRichEditURL::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ForgetLayouts();
    UpdateRange();
}

void TRichEditURL::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        ForgetLayouts();
        UpdateRange();
    }
}

void TRichEditURL::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void TRichEditURL::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

QString TRichEditURL::LinkAt(const QPoint& pos) const {
    long start = 0, length = 0;
    if (!LinkRangeAt(pos, start, length)) return {};
    return Q(std::u16string_view(text_).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

// ---- saving and finding ----

void TRichEditURL::SaveToFile(const QString& fileName) const {
    RtfWriter rtf(font().family().toStdString(), FontSizeFor());
    // Writes the stored colours and sizes: neither the zoom nor the readable colours chosen in
    // LayoutOf go into the file.
    for (int line = 0; line < LineCount(); ++line) {
        const std::u16string_view units = LineUnits(line);
        // The colours as shown: reversed text swapped, backgrounds kept.
        ForEachPiece(line, FindLinks(Narrow(units)), [&](const Piece& p) {
            const auto [text, background] = ShownColors(p);
            const bool ownBackground = p.background != kNoBackground || (p.style & fsReverse);
            rtf.AddRun(Q(units.substr(p.start, p.length)).toStdString(), text, p.style, p.size,
                       ownBackground ? background : RtfWriter::kNoBackground);
        });
        rtf.EndParagraph();
    }
    const std::string data = rtf.Finish();
    // QSaveFile replaces the target only at commit, so a failed write leaves an earlier file as it
    // was, except when the direct write below is used.
    QSaveFile file(fileName);
    // A direct write where the folder lets us create no temporary file.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(data.data(), static_cast<qint64>(data.size())) != qint64(data.size()) ||
        !file.commit())
        throw std::runtime_error("Cannot create file \"" + toWire(fileName) + "\". " +
                                 toWire(file.errorString()));
}

// Returns false only when no name was given; a failed write leaves as the exception from
// SaveToFile. The name "log" becomes "log.rtf", while "log.txt" is kept.
bool TRichEditURL::SaveChatLog() {
    QString name = prompts().saveFile(window(), QStringLiteral("Save chat log"),
                                      QStringLiteral("Rich Text (*.rtf)"));
    if (name.isEmpty()) return false;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".rtf");
    SaveToFile(name);
    return true;
}

long TRichEditURL::FindText(const QString& what, long start, long length, unsigned options,
                            bool downward) const {
    // The qualified name picks the free function, as a plain FindText would find this member
    // first. Offsets count UTF-16 units over the whole log, line breaks included.
    return vantalo::FindText(text_, Units(what), start, length, options, downward);
}

} // namespace vantalo
