// The chat log's selection and input: mouse, keys, the context menu, copy
// and find. A selection made by mouse or keys is also the desktop's primary
// selection; copying puts plain text and HTML (colours and styles) on the
// clipboard.
#include "app/chat/rich_edit_url.h"

#include "app/chat/find_dialog.h"
#include "app/platform/plain_text.h"
#include "app/platform/prompts.h"
#include "app/platform/wire.h"
#include "core/chat/markup.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace vantalo {

namespace {

// Steps of the edge scroll while a drag is held past the top or bottom.
constexpr int kDragScrollMs = 50;

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark(); }

QString HtmlRun(const TRichEditURL::Run& run, const QString& text) {
    QString style = QStringLiteral("color:%1;").arg(run.color.name());
    if (run.background.isValid())
        style += QStringLiteral("background-color:%1;").arg(run.background.name());
    if (run.style & fsBold) style += QStringLiteral("font-weight:bold;");
    if (run.style & fsItalic) style += QStringLiteral("font-style:italic;");
    if (run.style & (fsUnderline | fsStrikeOut)) {
        style += QStringLiteral("text-decoration:");
        if (run.style & fsUnderline) style += QStringLiteral(" underline");
        if (run.style & fsStrikeOut) style += QStringLiteral(" line-through");
        style += QLatin1Char(';');
    }
    QString html = QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
    if (!run.href.isEmpty())
        html = QStringLiteral("<a href=\"%1\">%2</a>").arg(run.href.toHtmlEscaped(), html);
    return html;
}

} // namespace

// ---- selection ----

void TRichEditURL::SetSelection(long anchor, long position) {
    const long length = TextLength();
    const long oldStart = SelectionStart(), oldEnd = SelectionEnd();
    const long oldPosition = position_;
    anchor_ = std::clamp(anchor, 0L, length);
    position_ = std::clamp(position, 0L, length);
    viewport()->update();
    if (SelectionStart() != oldStart || SelectionEnd() != oldEnd) AnnounceSelection();
    if (position_ != oldPosition) AnnounceCaret();
}

void TRichEditURL::SetCaretFromAssistant(long position) {
    // Moved by a screen reader (reading on, say): the player reads there.
    reading_ = true;
    SetSelection(position, position);
    EnsureVisible(position_);
}

void TRichEditURL::ShareSelection() const {
    QClipboard* clipboard = QApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

QString TRichEditURL::SelectedHtml() const {
    if (!HasSelection()) return {};
    const long start = SelectionStart(), end = SelectionEnd();
    QString html = QStringLiteral("<html><body><div style=\"background-color:%1;\">")
                       .arg(palette().color(QPalette::Base).name());
    for (int line = LineOf(start); line < LineCount(); ++line) {
        const long lineStart = static_cast<long>(LineStart(line));
        if (lineStart > end) break;
        if (lineStart > start) html += QStringLiteral("<br>\n");
        long at = lineStart;
        for (const Run& run : LineRuns(line)) {
            const long runEnd = at + run.text.size();
            const long from = std::max(at, start), to = std::min(runEnd, end);
            if (from < to) html += HtmlRun(run, run.text.mid(from - at, to - from));
            at = runEnd;
        }
    }
    return html + QStringLiteral("</div></body></html>");
}

void TRichEditURL::copy() const {
    if (!HasSelection()) return;
    auto* data = new QMimeData;
    data->setText(SelectedText());
    data->setHtml(SelectedHtml());
    QApplication::clipboard()->setMimeData(data);
}

void TRichEditURL::selectAll() {
    SetSelection(0, TextLength());
    ShareSelection();
}

void TRichEditURL::SelectLineAt(long position) {
    const int line = LineOf(position);
    const long start = static_cast<long>(LineStart(line));
    SetSelection(start, start + LineText(line).size());
    ShareSelection();
}

// ---- mouse ----

void TRichEditURL::wheelEvent(QWheelEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        // Ctrl with the wheel zooms, a step a notch.
        zoomDelta_ += e->angleDelta().y();
        const int notches = zoomDelta_ / QWheelEvent::DefaultDeltasPerStep;
        zoomDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        for (int i = 0; i < std::abs(notches); ++i) notches > 0 ? ZoomIn() : ZoomOut();
        e->accept();
        return;
    }
    // The wheel scrolls by the scroll bar's steps, so it too passes through
    // a tall line row by row.
    wheelDelta_ += e->angleDelta().y();
    const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
    wheelDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    const int steps = notches * QApplication::wheelScrollLines();
    for (int i = 0; i < std::abs(steps); ++i)
        verticalScrollBar()->triggerAction(steps > 0 ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
    e->accept();
}

void TRichEditURL::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // The third click of a triple click: the whole line.
        if (doubleClicked_.isValid() &&
            doubleClicked_.elapsed() < QApplication::doubleClickInterval() &&
            (pos - doubleClickAt_).manhattanLength() <= QApplication::startDragDistance()) {
            doubleClicked_.invalidate();
            const long at = PositionAt(pos);
            if (at >= 0) SelectLineAt(at);
            e->accept();
            return;
        }
        long start = 0, length = 0;
        if (LinkRangeAt(pos, start, length)) {
            // The link's text is selected, then handed to the handler.
            reading_ = false;
            SetSelection(start, start + length);
            try {
                if (OnURLClick) OnURLClick(this, SelectedText());
            } catch (...) {
                // A failing link never disturbs the log.
            }
            return;
        }
        const long at = PositionAt(pos);
        if (at >= 0) {
            // The mouse puts the caret (and a selection) where it points; the
            // log goes on following new lines as before.
            reading_ = false;
            SetSelection((e->modifiers() & Qt::ShiftModifier) ? anchor_ : at, at);
            selecting_ = true;
            dragPos_ = pos;
        }
    }
    e->accept();
}

void TRichEditURL::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const QString link = LinkAt(pos);
    viewport()->setCursor(link.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    if (OnMouseMove) OnMouseMove();
    HoverLink(link, e->globalPosition().toPoint());
    if (!selecting_ || !(e->buttons() & Qt::LeftButton)) return;
    dragPos_ = pos;
    DragStep();
    // Past the top or bottom edge the log keeps scrolling while the button
    // is held, moving or not.
    const bool outside = pos.y() < 0 || pos.y() >= viewport()->height();
    if (outside && !dragScroll_.isActive()) dragScroll_.start(kDragScrollMs);
    else if (!outside) dragScroll_.stop();
}

void TRichEditURL::DragStep() {
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    if (dragPos_.y() < 0) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (dragPos_.y() >= height) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const QPoint inside(dragPos_.x(), std::clamp(dragPos_.y(), 0, std::max(0, height - 1)));
    const long at = PositionAt(inside);
    if (at >= 0) SetSelection(anchor_, at);
}

void TRichEditURL::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !selecting_) return;
    selecting_ = false;
    dragScroll_.stop();
    ShareSelection();
    // Lines that came during the drag: now the log follows them again.
    if (std::exchange(scrollWhenReleased_, false) && !disableAutoscroll_)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TRichEditURL::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const long at = PositionAt(pos);
    if (at < 0) return;
    doubleClicked_.start();
    doubleClickAt_ = pos;
    // The word under the mouse, letters of any script.
    const int line = LineOf(at);
    const long lineStart = static_cast<long>(LineStart(line));
    const QString text = LineText(line);
    long start = at - lineStart, end = start;
    while (start > 0 && IsWordChar(text[start - 1])) --start;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    SetSelection(lineStart + start, lineStart + end);
    ShareSelection();
}

// ---- keys ----

long TRichEditURL::RowStep(long from, int rows) const {
    // The place `rows` rows (of the wrapped lines) above or below, as near
    // the same x as the row allows; at the top or bottom, the place there.
    if (IsEmpty()) return from;
    int line = LineOf(from);
    const QTextLayout* layout = LayoutOf(line).layout.get();
    int at = static_cast<int>(from - static_cast<long>(LineStart(line)));
    QTextLine row = layout->lineForTextPosition(at);
    if (!row.isValid()) return from;
    const qreal x = row.cursorToX(at);
    int index = row.lineNumber();
    for (int step = 0; step < std::abs(rows); ++step) {
        if (rows < 0) {
            if (index > 0) {
                --index;
            } else if (line > 0) {
                layout = LayoutOf(--line).layout.get();
                index = layout->lineCount() - 1;
            } else {
                break;
            }
        } else {
            if (index + 1 < layout->lineCount()) {
                ++index;
            } else if (line + 1 < LineCount()) {
                layout = LayoutOf(++line).layout.get();
                index = 0;
            } else {
                break;
            }
        }
    }
    const QTextLine target = layout->lineAt(std::max(0, index));
    if (!target.isValid()) return static_cast<long>(LineStart(line));
    int cursor = target.xToCursor(x);
    // Not past the row's end into the next row's first character.
    if (target.textLength() > 0 && cursor >= target.textStart() + target.textLength() &&
        index + 1 < layout->lineCount())
        cursor = target.textStart() + target.textLength() - 1;
    return static_cast<long>(LineStart(line)) + cursor;
}

long TRichEditURL::WordStep(long from, bool forward) const {
    // To the start of the next word (or of this or the previous one), as
    // text fields move with Ctrl and the arrows; line breaks count as space.
    const long length = TextLength();
    auto word = [this](long at) { return IsWordChar(QChar(text_[static_cast<std::size_t>(at)])); };
    long at = from;
    if (forward) {
        while (at < length && word(at)) ++at;
        while (at < length && !word(at)) ++at;
    } else {
        while (at > 0 && !word(at - 1)) --at;
        while (at > 0 && word(at - 1)) --at;
    }
    return at;
}

bool TRichEditURL::MoveByKey(QKeyEvent* e) {
    // The caret moves with the arrows, Home, End and the page keys; with
    // Shift the selection follows it from where it began.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) return false;
    const long pos = position_;
    long to = pos;
    const int line = IsEmpty() ? 0 : LineOf(pos);
    const int page = std::max(1, Room() / std::max(1, fontMetrics().height()));
    switch (e->key()) {
    case Qt::Key_Left: to = ctrl ? WordStep(pos, false) : pos - 1; break;
    case Qt::Key_Right: to = ctrl ? WordStep(pos, true) : pos + 1; break;
    case Qt::Key_Up: to = RowStep(pos, -1); break;
    case Qt::Key_Down: to = RowStep(pos, 1); break;
    case Qt::Key_PageUp: to = RowStep(pos, -page); break;
    case Qt::Key_PageDown: to = RowStep(pos, page); break;
    case Qt::Key_Home:
        to = ctrl || IsEmpty() ? 0 : static_cast<long>(LineStart(line));
        break;
    case Qt::Key_End:
        to = ctrl || IsEmpty() ? TextLength() : static_cast<long>(LineStart(line)) + LineText(line).size();
        break;
    default: return false;
    }
    // Up at the first row and Down at the last go to the start and end.
    if (e->key() == Qt::Key_Up && to == pos) to = 0;
    if (e->key() == Qt::Key_Down && to == pos) to = TextLength();
    reading_ = true;
    SetSelection(shift ? anchor_ : to, to);
    EnsureVisible(position_);
    if (shift) ShareSelection();
    return true;
}

void TRichEditURL::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Copy) copy();
    else if (e == QKeySequence::SelectAll) {
        reading_ = true;
        selectAll();
    } else if (MoveByKey(e)) {
    } else if (TypeInto(e)) {
    } else {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
}

bool TRichEditURL::TypeInto(QKeyEvent* e) {
    // A printable key goes to the input line, and the focus with it, as the
    // user meant to type.
    if (!typingTarget_ || e->text().isEmpty() || !e->text().at(0).isPrint()) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    typingTarget_->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                   static_cast<ushort>(e->count()));
    QApplication::sendEvent(typingTarget_, &copy);
    return true;
}

// ---- menu, links, finding ----

bool TRichEditURL::FDFind(const QString& what, bool down, unsigned options) {
    // With nothing selected and the caret at the end (where new lines put
    // it), the first Find looks from the top. Past the end (or the top)
    // the search goes on from the other end, and says so.
    long from = down ? SelectionEnd() : SelectionStart();
    if (down && !HasSelection() && from >= TextLength()) from = 0;
    long hit = down ? FindText(what, from, -1, options, true) : FindText(what, from, 0, options, false);
    if (hit < 0 && (down ? from > 0 : from < TextLength())) {
        hit = down ? FindText(what, 0, -1, options, true) : FindText(what, TextLength(), 0, options, false);
        if (hit >= 0 && OnNote)
            OnNote(down ? QStringLiteral("Passed the end of the chat log; found from the top.")
                        : QStringLiteral("Passed the top of the chat log; found from the end."));
    }
    if (hit < 0) {
        prompts().message(window(), QStringLiteral("Information"),
                          QLatin1Char('"') + what + QStringLiteral("\" could not be found."),
                          Prompts::Icon::Information);
        return false;
    }
    setFocus();
    reading_ = true;
    SetSelection(hit, hit + what.size());
    ShareSelection();
    EnsureVisible(hit);
    KeepFindDialogOffHit(hit);
    return true;
}

FindDialog* TRichEditURL::ShowFindDialog() {
    const bool placed = findDialog_ != nullptr;
    if (!findDialog_) findDialog_ = new FindDialog(this);
    if (!placed) PlaceFindDialog();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    return findDialog_;
}

void TRichEditURL::PlaceFindDialog() {
    // Beside the log: to its right where the screen has room, else to its
    // left, else over its top corner (moved off each hit as it is found).
    findDialog_->adjustSize();
    const QSize size = findDialog_->frameGeometry().size().expandedTo(findDialog_->sizeHint());
    const QRect log(mapToGlobal(QPoint(0, 0)), this->size());
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(log.topLeft(), QSize(4096, 4096));
    QPoint at(log.right() + 8, log.top());
    if (at.x() + size.width() > room.right()) at.setX(log.left() - size.width() - 8);
    if (at.x() < room.left()) at.setX(std::max(room.left(), log.right() - size.width()));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    findDialog_->move(at);
}

void TRichEditURL::KeepFindDialogOffHit(long hit) {
    if (!findDialog_ || !findDialog_->isVisible()) return;
    const QRect at = PositionRect(hit);
    if (at.isEmpty()) return;
    const QRect line(viewport()->mapToGlobal(QPoint(0, at.top())), QSize(viewport()->width(), at.height()));
    QRect dialog = findDialog_->frameGeometry();
    if (!dialog.intersects(line)) return;
    // Above the found line when it fits in the log, else below it.
    const QRect log(mapToGlobal(QPoint(0, 0)), size());
    if (line.top() - dialog.height() - 4 >= log.top()) dialog.moveBottom(line.top() - 4);
    else dialog.moveTop(line.bottom() + 4);
    findDialog_->move(dialog.topLeft());
}

void TRichEditURL::HoverLink(const QString& link, const QPoint& globalPos) {
    if (link == hoveredLink_) return;
    hoveredLink_ = link;
    if (link.isEmpty()) {
        QToolTip::hideText();
        if (OnLinkHover) OnLinkHover({});
        return;
    }
    // Before any click, the whole of where the address goes.
    const QString target = LinkTargetText(link);
    QToolTip::showText(globalPos, PlainToolTipRows(ShortenedText(target)), viewport());
    if (OnLinkHover) OnLinkHover(target);
}

bool TRichEditURL::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::Leave) HoverLink({}, {});
    return QAbstractScrollArea::viewportEvent(e);
}

QString TRichEditURL::LinkTargetText(const QString& url) {
    return QString::fromStdString(LinkTarget(url.toStdString()));
}

bool TRichEditURL::OpenURL(const QString& url) {
    const QUrl target = QUrl::fromUserInput(LinkTargetText(url));
    const QString scheme = target.scheme().toLower();
    // Only what the log shows as an address is opened.
    if (scheme != "http" && scheme != "https" && scheme != "ftp" && scheme != "mailto")
        return false;
    return QDesktopServices::openUrl(target);
}

QMenu* TRichEditURL::LastMenu() const { return lastMenu_.data(); }

QMenu* TRichEditURL::CreateLogMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("pmLog"));
    QAction* copyAction = menu->addAction(QStringLiteral("&Copy"), this, [this] { copy(); });
    copyAction->setEnabled(HasSelection());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select &All"), this, &TRichEditURL::selectAll);
    menu->addAction(QStringLiteral("C&lear"), this, &TRichEditURL::ClearLog);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Find..."), this, [this] { ShowFindDialog(); });
    return menu;
}

void TRichEditURL::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = CreateLogMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPoint at = e->globalPos();
    if (e->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard: at the selection when it is in view, else at
        // the log's top left.
        const QRect sel = PositionRect(position_);
        at = viewport()->mapToGlobal(sel.isEmpty() ? QPoint(8, 8) : sel.bottomLeft());
    }
    menu->popup(at);
    lastMenu_ = menu;
}

} // namespace vantalo
