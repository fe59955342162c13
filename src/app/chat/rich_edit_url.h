#pragma once
// TRichEditURL: the chat log. A read-only view that appends lines of chat
// mark-up as styled runs, makes web and mail addresses clickable, and offers
// selection (mouse and keys), copy, clear, find and saving as rich text.
// Screen readers read it through ChatLogAccessible (chat_log_accessible.h).
//
// rich_edit_url.cpp holds the lines, their layout and painting;
// rich_edit_url_view.cpp where they are placed, scrolling and the zoom;
// rich_edit_url_input.cpp the selection, mouse, keys, menu and find.
//
// The log keeps each line's text as shown (UTF-16, decoded once when the
// line arrives, so positions are those of QString) with a small table of
// its runs; nothing is laid out when a line arrives. Only the lines
// in view are laid out (and their layouts cached), and the scroll bar counts
// lines, so the cost of a line does not depend on how long the log is. A
// line taller than the view is scrolled through by its rows.
#include "core/chat/colors.h"
#include "core/chat/find_text.h"
#include "core/chat/links.h"
#include "core/chat/markup.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QKeyEvent;
class QMenu;
class QTextLayout;

namespace vantalo {

class Prompts;
class FindDialog;

class TRichEditURL : public QAbstractScrollArea {
    Q_OBJECT

public:
    using TURLClickEvent = std::function<void(TRichEditURL* sender, const QString& url)>;

    explicit TRichEditURL(QWidget* parent = nullptr);
    ~TRichEditURL() override;

    // Raised by a left-button press on an address, with the address text
    // (which is selected first).
    TURLClickEvent OnURLClick;
    // Raised on every mouse move over the log (the status bar hint).
    std::function<void()> OnMouseMove;
    // A short note for the player (find went on past an end).
    std::function<void(const QString&)> OnNote;
    // Raised when the pointer comes over an address, with the whole of what
    // a click would open, and with an empty text when it leaves it. The
    // tooltip shows the target too.
    std::function<void(const QString& target)> OnLinkHover;

    // Appends one line of mark-up as a new paragraph. Its text is bytes as
    // received or sent, read as one text (see app/platform/wire.h).
    void AddRichLine(const std::string& markupLine);

    // Background ("Background") and default text colour ("Text 2"). New lines
    // use the new default colour; text already in the log keeps its colour.
    void SetColors(TColor background, TColor text2);
    // "Font size: " as typed; text that is not a whole number of points
    // (1 to 200) gives the base font's size.
    void SetFontSizeText(const std::string& size);
    // "Lines kept in the chat log": past it the oldest lines go, a batch
    // at a time (a sixteenth of the limit), so the log never holds more.
    // Selection and find positions move with the text that stays.
    static constexpr int kDefaultMaxLines = 50000;
    void SetMaxLines(int lines);
    int MaxLines() const { return maxLines_; }
    // "Disable autoscroll": the user's scroll position and selection stay.
    void SetDisableAutoscroll(bool on) { disableAutoscroll_ = on; }
    bool DisableAutoscroll() const { return disableAutoscroll_; }
    // "Strip colour codes": the colour and formatting codes of other IRC
    // programs in new lines are taken out instead of shown.
    void SetStripFormatCodes(bool on) { formatCodes_ = on ? FormatCodes::Strip : FormatCodes::Show; }
    bool StripFormatCodes() const { return formatCodes_ == FormatCodes::Strip; }
    // Where message boxes and file dialogs go (default: the real dialogs).
    void SetPrompts(Prompts* prompts);
    Prompts& prompts() const;

    // The view's zoom in percent: Ctrl+plus, Ctrl+minus and Ctrl with the
    // wheel step through the levels, Ctrl+0 goes back to 100 (keys of the
    // whole window the log is in). Every line, old ones included, is drawn
    // that much larger or smaller; the sizes the lines were given (the
    // "Font size" setting) stay as they are.
    static constexpr int kNormalZoom = 100;
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void ZoomIn();
    void ZoomOut();
    void ResetZoom() { SetZoom(kNormalZoom); }

    TColor CurrentColor() const { return currentColor_; }
    TColor DefaultColor() const { return text2_; }
    TColor Background() const { return background_; }
    int FontSizeFor() const;

    // The log's content. Positions count characters of toPlainText(), where
    // lines are joined by "\n".
    struct Run {
        QString text;
        QColor color;
        std::uint8_t style = 0; // FontStyle bits; addresses are underlined
        int size = 0;           // points
        QString href;           // the address a piece of one belongs to
        // A background of its own (invalid: the log's). Reversed text
        // (fsReverse) comes with its two colours already swapped.
        QColor background;
    };
    int LineCount() const { return static_cast<int>(lines_.size()); }
    QString LineText(int line) const;
    // The line's runs as shown: split where addresses begin and end.
    std::vector<Run> LineRuns(int line) const;
    QString toPlainText() const;
    long TextLength() const { return static_cast<long>(text_.size()); }
    bool IsEmpty() const { return lines_.empty(); }

    // The selection: anchor and position (the end that moves).
    // The caret is the selection's moving end; the log draws it while it
    // has the focus.
    long SelectionAnchor() const { return anchor_; }
    long SelectionPosition() const { return position_; }
    long SelectionStart() const { return std::min(anchor_, position_); }
    long SelectionEnd() const { return std::max(anchor_, position_); }
    bool HasSelection() const { return anchor_ != position_; }
    void SetSelection(long anchor, long position);
    // The caret put somewhere by assistive technology; the log shows it.
    void SetCaretFromAssistant(long position);
    // The player reads: the caret was moved (or a selection made) by keys
    // and is away from the end, so new lines leave caret, selection and
    // view alone. A click, or the caret at the end, follows new lines again.
    bool Reading() const { return reading_ && (position_ < TextLength() || HasSelection()); }
    QString SelectedText() const;
    // The selection as HTML with the colours and styles it shows in.
    QString SelectedHtml() const;
    // The clipboard: plain text and HTML.
    void copy() const;
    void selectAll();
    // The whole line holding the position (a triple click).
    void SelectLineAt(long position);

    // Where printable keys typed in the log go, with the focus (the input line).
    void SetTypingTarget(QWidget* target) { typingTarget_ = target; }
    // The menu the last context menu request opened (kept while it lives).
    QMenu* LastMenu() const;

    // Empties the log; the next text takes the default colour again.
    void ClearLog();

    // Writes the whole log as rich text; throws std::runtime_error on failure.
    void SaveToFile(const QString& fileName) const;
    // "Save chat log...": asks for the file, then saves. False when cancelled.
    bool SaveChatLog();

    // The search primitive over the log's text (see core/chat/find_text.h).
    long FindText(const QString& what, long start, long length, unsigned options,
                  bool downward) const;
    // Find-next from the selection; selects the hit or says it could not be found.
    bool FDFind(const QString& what, bool down, unsigned options);
    // "Find...": the modeless find dialog beside the window.
    FindDialog* ShowFindDialog();
    // Scrolls the line holding the position into view if it is not (of a
    // line taller than the view, the row holding it).
    void EnsureVisible(long position);

    // Opens an address with the desktop ("www." as a web address and so on);
    // false when it is not a web or mail address or the desktop refused it.
    static bool OpenURL(const QString& url);
    // What OpenURL opens for an address: "www." gets "http://" and so on.
    static QString LinkTargetText(const QString& url);
    // The log's context menu: "Copy", "Select All", "Clear", "Find...".
    QMenu* CreateLogMenu(QWidget* parent);

    // The address at a point of the viewport, or empty.
    QString LinkAt(const QPoint& viewportPos) const;
    // Whether the pointer is over an address (OnLinkHover told its target).
    bool HoveringLink() const { return !hoveredLink_.isEmpty(); }
    // The character position at a point of the viewport (-1: no line there).
    long PositionAt(const QPoint& viewportPos) const;
    // The line holding a position, and where a line starts.
    int LineAt(long position) const { return IsEmpty() ? -1 : LineOf(position); }
    long LineStartPosition(int line) const { return static_cast<long>(LineStart(line)); }
    // Where the character at a position is drawn in the viewport (empty
    // when its line is not in view).
    QRect PositionRect(long position) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    // Space around the text, as a rich text view leaves it.
    static constexpr int kMargin = 4;

    // One run of a stored line: where it starts in the line and its look,
    // the colour already resolved to RGB.
    struct StoredRun {
        std::uint32_t start;
        std::uint32_t rgb;
        std::uint32_t background; // kNoBackground: the log's
        std::uint8_t style;
        std::uint8_t size;
    };
    static constexpr std::uint32_t kNoBackground = 0xFF000000u;
    struct StoredLine {
        std::uint64_t textStart; // into text_
        std::uint32_t firstRun;  // into runs_
    };
    // A piece of a line with one look: a stored run cut where addresses
    // begin and end.
    struct Piece {
        std::size_t start, length; // within the line
        std::uint32_t rgb;
        std::uint32_t background;
        std::uint8_t style;
        int size;
        bool link;
    };
    // A piece's two colours as drawn: reversed text swapped, the log's
    // background where the piece has none.
    std::pair<std::uint32_t, std::uint32_t> ShownColors(const Piece& p) const;
    struct Layout {
        std::unique_ptr<QTextLayout> layout;
        std::vector<TextRange> links;
        int height = 0;
        std::uint64_t used = 0;
    };
    // A line in view: its index and its top in viewport pixels.
    struct Placed {
        int line;
        int top;
        int height;
    };

    // The caret by keys (arrows, Home, End, Page Up and Down, with Ctrl
    // and Shift); false for any other key.
    bool MoveByKey(QKeyEvent* e);
    long WordStep(long from, bool forward) const;
    long RowStep(long from, int rows) const;
    // A printable key handed to the typing target; false when it is none.
    bool TypeInto(QKeyEvent* e);
    // One step of a drag: the edge scroll and the selection to the pointer.
    void DragStep();
    // The selection as the desktop's primary selection.
    void ShareSelection() const;
    void PlaceFindDialog();
    void KeepFindDialogOffHit(long hit);
    // Tell assistive technology (when one listens) what changed.
    void AnnounceLine(int line);
    void AnnounceSelection();
    void AnnounceCaret();

    std::u16string_view LineUnits(int line) const;
    std::size_t LineStart(int line) const { return static_cast<std::size_t>(lines_[static_cast<std::size_t>(line)].textStart); }
    int LineOf(long position) const;
    template <typename F> void ForEachPiece(int line, const std::vector<TextRange>& links, F f) const;
    Layout& LayoutOf(int line) const;
    int LineHeight(int line) const { return LayoutOf(line).height; }
    int TextWidth() const;
    int Room() const;
    // How far the line at the bottom of the view can be lowered until its
    // top is at the top of the view (0 for a line the view holds).
    int MaxLift(int line) const;
    // lift_ as it applies now: none at the top, never more than the line allows.
    int Lift() const;
    void ScrollAction(int action);
    std::vector<Placed> Place() const;
    void UpdateRange();
    void ForgetLayouts();
    void ScheduleRepaint();
    // Drops the log's first `count` lines (fewer than it holds).
    void DropOldestLines(int count);
    bool LinkRangeAt(const QPoint& viewportPos, long& start, long& length) const;
    // The address under the pointer changed (empty: none).
    void HoverLink(const QString& link, const QPoint& globalPos);

    // The lines: all text joined by "\n", the runs of all lines, and where
    // each line's text and runs begin.
    std::u16string text_;
    std::vector<StoredRun> runs_;
    std::vector<StoredLine> lines_;

    long anchor_ = 0;
    long position_ = 0;
    bool selecting_ = false;
    bool reading_ = false;
    // Lines came while a drag held the log still: follow them on release.
    bool scrollWhenReleased_ = false;
    QPoint dragPos_;
    QTimer dragScroll_;
    QElapsedTimer doubleClicked_;
    QPoint doubleClickAt_;
    QPointer<QWidget> typingTarget_;
    QPointer<QMenu> lastMenu_;
    QString hoveredLink_;

    TColor currentColor_ = clDefault;
    TColor text2_ = clSilver;
    TColor background_ = clBlack;
    std::uint32_t defaultRgb_ = 0;
    int fontSize_ = 0; // 0: the base size
    int zoom_ = kNormalZoom;
    int zoomDelta_ = 0; // Ctrl with the wheel: the part of a notch so far
    bool disableAutoscroll_ = false;
    FormatCodes formatCodes_ = FormatCodes::Show;
    int maxLines_ = kDefaultMaxLines;
    Prompts* prompts_ = nullptr;
    std::unique_ptr<Prompts> ownPrompts_;
    QPointer<FindDialog> findDialog_;

    // Layouts of lines that were in view, by line; dropped when the width
    // or the font changes, trimmed to the recently used.
    mutable std::unordered_map<int, Layout> layouts_;
    mutable std::uint64_t layoutUse_ = 0;
    // The first lines that fill the view: scrolled to the top (the scroll
    // bar's minimum) the view shows them from the first line down.
    int topCount_ = 0;
    int topHeight_ = 0;
    bool topFilled_ = false;
    // A line taller than the view scrolls by rows: lift_ pixels of the line
    // at the bottom of the view are below it. Scrolling down onto such a
    // line starts at its top (nextLift_); any other move shows its bottom.
    int lift_ = 0;
    int nextLift_ = 0;
    int wheelDelta_ = 0;
    // At most one repaint per frame while lines pour in.
    QTimer repaintTimer_;
    bool appending_ = false;
};

} // namespace vantalo
