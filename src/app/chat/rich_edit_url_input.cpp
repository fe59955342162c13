// The chat log's selection and input: mouse, keys, the context menu, copy
// and find. A selection made by mouse or keys is also the desktop's primary
// selection; copying puts plain text and HTML (colours and styles) on the
// clipboard.
#include "app/chat/rich_edit_url.h"

#include "app/chat/find_dialog.h"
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
    anchor_ = std::clamp(anchor, 0L, length);
    position_ = std::clamp(position, 0L, length);
    viewport()->update();
    if (SelectionStart() != oldStart || SelectionEnd() != oldEnd) AnnounceSelection();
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
            SetSelection((e->modifiers() & Qt::ShiftModifier) ? anchor_ : at, at);
            selecting_ = true;
            dragPos_ = pos;
        }
    }
    e->accept();
}

void TRichEditURL::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    viewport()->setCursor(LinkAt(pos).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    if (OnMouseMove) OnMouseMove();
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

long TRichEditURL::PositionByRows(long from, int rows) {
    // The row of the text `rows` rows of the view above or below the
    // position, at the same x; the log scrolls there first.
    EnsureVisible(from);
    QRect at = PositionRect(from);
    if (at.isEmpty()) return from;
    const int rowHeight = std::max(1, at.height());
    QPoint target(at.left(), at.center().y() + rows * rowHeight);
    QScrollBar* bar = verticalScrollBar();
    for (int guard = 0; guard < 1000 && (target.y() < 0 || target.y() >= viewport()->height());
         ++guard) {
        const bool up = target.y() < 0;
        const int before = bar->value(), liftBefore = Lift();
        const QRect was = PositionRect(from);
        bar->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                              : QAbstractSlider::SliderSingleStepAdd);
        if (bar->value() == before && Lift() == liftBefore) break; // at an end
        const QRect now = PositionRect(from);
        if (!was.isEmpty() && !now.isEmpty()) target.ry() += now.top() - was.top();
        else break;
    }
    target.setY(std::clamp(target.y(), 0, std::max(0, viewport()->height() - 1)));
    const long to = PositionAt(target);
    return to >= 0 ? to : from;
}

bool TRichEditURL::SelectByKey(QKeyEvent* e) {
    if (!(e->modifiers() & Qt::ShiftModifier)) return false;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const long pos = position_;
    long to = pos;
    const int line = IsEmpty() ? 0 : LineOf(pos);
    switch (e->key()) {
    case Qt::Key_Left: to = pos - 1; break;
    case Qt::Key_Right: to = pos + 1; break;
    case Qt::Key_Up: to = PositionByRows(pos, -1); break;
    case Qt::Key_Down: to = PositionByRows(pos, 1); break;
    case Qt::Key_PageUp: to = PositionByRows(pos, -std::max(1, Room() / std::max(1, fontMetrics().height()))); break;
    case Qt::Key_PageDown: to = PositionByRows(pos, std::max(1, Room() / std::max(1, fontMetrics().height()))); break;
    case Qt::Key_Home:
        to = ctrl || IsEmpty() ? 0 : static_cast<long>(LineStart(line));
        break;
    case Qt::Key_End:
        to = ctrl || IsEmpty() ? TextLength() : static_cast<long>(LineStart(line)) + LineText(line).size();
        break;
    default: return false;
    }
    SetSelection(anchor_, to);
    EnsureVisible(position_);
    ShareSelection();
    return true;
}

void TRichEditURL::keyPressEvent(QKeyEvent* e) {
    QScrollBar* bar = verticalScrollBar();
    if (e == QKeySequence::Copy) copy();
    else if (e == QKeySequence::SelectAll) selectAll();
    else if (SelectByKey(e)) {
    } else if (e->key() == Qt::Key_PageUp) bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    else if (e->key() == Qt::Key_PageDown) bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else if (e->key() == Qt::Key_Up) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (e->key() == Qt::Key_Down) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (e->key() == Qt::Key_Home && (e->modifiers() & Qt::ControlModifier)) bar->setValue(bar->minimum());
    else if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier)) bar->setValue(bar->maximum());
    else if (TypeInto(e)) {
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
    const long hit = down ? FindText(what, SelectionEnd(), -1, options, true)
                          : FindText(what, SelectionStart(), 0, options, false);
    if (hit < 0) {
        prompts().message(window(), QStringLiteral("Information"),
                          QLatin1Char('"') + what + QStringLiteral("\" could not be found."),
                          Prompts::Icon::Information);
        return false;
    }
    setFocus();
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

bool TRichEditURL::OpenURL(const QString& url) {
    const QUrl target = QUrl::fromUserInput(QString::fromStdString(LinkTarget(url.toStdString())));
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
    QAction* copyAction = menu->addAction(QStringLiteral("Copy"), this, [this] { copy(); });
    copyAction->setEnabled(HasSelection());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select All"), this, &TRichEditURL::selectAll);
    menu->addAction(QStringLiteral("Clear"), this, &TRichEditURL::ClearLog);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Find..."), this, [this] { ShowFindDialog(); });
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
