#include "app/chat/rich_edit_url.h"

#include "app/chat/find_dialog.h"
#include "app/platform/prompts.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "core/chat/links.h"
#include "core/chat/markup.h"
#include "core/chat/rtf_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace vantalo {

namespace {

constexpr int kBaseFontSize = 8;
constexpr int kMaxFontSize = 200;

} // namespace

TRichEditURL::TRichEditURL(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(kBaseFontSize);
    setFont(font);
    document()->setDefaultFont(font);

    end_ = QTextCursor(document());
    SetColors(background_, text2_);
}

TRichEditURL::~TRichEditURL() = default;

void TRichEditURL::SetPrompts(Prompts* prompts) { prompts_ = prompts; }

Prompts& TRichEditURL::prompts() const {
    if (prompts_) return *prompts_;
    auto* self = const_cast<TRichEditURL*>(this);
    if (!self->ownPrompts_) self->ownPrompts_ = std::make_unique<QtPrompts>();
    return *self->ownPrompts_;
}

void TRichEditURL::SetColors(TColor background, TColor text2) {
    background_ = background;
    text2_ = text2;
    defaultQColor_ = ToQColor(text2, clSilver);
    QPalette pal = palette();
    const QColor bg = ToQColor(background, clBlack);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, bg);
        pal.setColor(group, QPalette::Text, defaultQColor_);
    }
    // The selection stays visible without the keyboard focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    formats_.clear();
}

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

const QTextCharFormat& TRichEditURL::FormatFor(TColor color, std::uint8_t style, int size,
                                               const QString& href) {
    const FormatKey key{color, style, size};
    auto it = formats_.find(key);
    if (it == formats_.end()) {
        QTextCharFormat f;
        f.setForeground(color == clDefault ? defaultQColor_ : ToQColor(color, text2_));
        f.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
        f.setFontItalic(style & fsItalic);
        f.setFontUnderline(style & fsUnderline);
        f.setFontStrikeOut(style & fsStrikeOut);
        f.setFontPointSize(size);
        it = formats_.emplace(key, f).first;
    }
    if (href.isEmpty()) return it->second;
    linkFormat_ = it->second;
    linkFormat_.setAnchor(true);
    linkFormat_.setAnchorHref(href);
    // Addresses show as links do, underlined in their own colour.
    linkFormat_.setFontUnderline(true);
    return linkFormat_;
}

void TRichEditURL::AddRichLine(const std::string& markupLine) {
    // Keep the user's place when autoscroll is off: inserting at the end
    // moves a cursor that sits there, so the selection is noted as numbers.
    const QTextCursor user = textCursor();
    const int anchor = user.anchor();
    const int position = user.position();
    const int scroll = verticalScrollBar()->value();

    const MarkupLine line = ParseMarkup(markupLine, currentColor_);
    const QString text = fromWire(line.text);
    const std::vector<TextRange> links = FindLinks(line.text);
    const int size = FontSizeFor();

    end_.movePosition(QTextCursor::End);
    end_.beginEditBlock();
    if (!empty_) end_.insertBlock();
    empty_ = false;

    // Runs split where addresses begin and end; windows-1252 maps one byte to
    // one character, so byte offsets index the QString as well.
    std::size_t link = 0;
    for (const MarkupRun& run : line.runs) {
        std::size_t at = run.start;
        const std::size_t stop = run.start + run.length;
        while (at < stop) {
            while (link < links.size() && links[link].start + links[link].length <= at) ++link;
            std::size_t pieceEnd = stop;
            QString href;
            if (link < links.size()) {
                const TextRange& l = links[link];
                if (l.start > at) {
                    pieceEnd = std::min(stop, l.start);
                } else {
                    pieceEnd = std::min(stop, l.start + l.length);
                    href = text.mid(static_cast<qsizetype>(l.start),
                                    static_cast<qsizetype>(l.length));
                }
            }
            end_.insertText(text.mid(static_cast<qsizetype>(at), static_cast<qsizetype>(pieceEnd - at)),
                            FormatFor(run.color, run.style, size, href));
            at = pieceEnd;
        }
    }
    end_.endEditBlock();
    currentColor_ = line.endColor;

    if (disableAutoscroll_) {
        if (user.anchor() != anchor || user.position() != position) {
            QTextCursor restored(document());
            restored.setPosition(anchor);
            restored.setPosition(position, QTextCursor::KeepAnchor);
            setTextCursor(restored);
        }
        verticalScrollBar()->setValue(scroll);
    } else {
        ScrollToEnd();
    }
}

void TRichEditURL::ScrollToEnd() {
    QTextCursor c = textCursor();
    if (c.hasSelection() || !c.atEnd()) {
        c.movePosition(QTextCursor::End);
        setTextCursor(c);
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TRichEditURL::ClearLog() {
    clear();
    end_ = QTextCursor(document());
    currentColor_ = clDefault;
    empty_ = true;
}

void TRichEditURL::SaveToFile(const QString& fileName) const {
    RtfWriter rtf(toWire(font().family()), FontSizeFor());
    const TColor fallback = text2_;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            const QColor c = f.foreground().style() == Qt::NoBrush
                                 ? ToQColor(fallback, clSilver)
                                 : f.foreground().color();
            std::uint8_t style = 0;
            if (f.fontWeight() >= QFont::Bold) style |= fsBold;
            if (f.fontItalic()) style |= fsItalic;
            if (f.fontUnderline()) style |= fsUnderline;
            if (f.fontStrikeOut()) style |= fsStrikeOut;
            const int size = static_cast<int>(f.fontPointSize() + 0.5);
            rtf.AddRun(toWire(fragment.text()),
                       (std::uint32_t(c.red()) << 16) | (std::uint32_t(c.green()) << 8) |
                           std::uint32_t(c.blue()),
                       style, size);
        }
        rtf.EndParagraph();
    }
    const std::string data = rtf.Finish();
    QSaveFile file(fileName);
    // A direct write where the folder lets us create no temporary file.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(data.data(), static_cast<qint64>(data.size())) != qint64(data.size()) ||
        !file.commit())
        throw std::runtime_error("Cannot create file \"" + toWire(fileName) + "\". " +
                                 toWire(file.errorString()));
}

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
    const std::string needle = toWire(what);
    // Text the code page cannot hold is nowhere in the log.
    if (fromWire(needle) != what) return -1;
    return vantalo::FindText(toWire(document()->toPlainText()), needle, start, length, options,
                             downward);
}

bool TRichEditURL::FDFind(const QString& what, bool down, unsigned options) {
    const QTextCursor sel = textCursor();
    const long hit = down ? FindText(what, sel.selectionEnd(), -1, options, true)
                          : FindText(what, sel.selectionStart(), 0, options, false);
    if (hit < 0) {
        prompts().message(window(), QStringLiteral("Information"),
                          QLatin1Char('"') + what + QStringLiteral("\" could not be found."),
                          Prompts::Icon::Information);
        return false;
    }
    setFocus();
    QTextCursor c(document());
    c.setPosition(static_cast<int>(hit));
    c.setPosition(static_cast<int>(hit + what.size()), QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

FindDialog* TRichEditURL::ShowFindDialog() {
    if (!findDialog_) findDialog_ = new FindDialog(this);
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    return findDialog_;
}

bool TRichEditURL::OpenURL(const QString& url) {
    const QUrl target = QUrl::fromUserInput(fromWire(LinkTarget(toWire(url))));
    const QString scheme = target.scheme().toLower();
    // Only what the log shows as an address is opened.
    if (scheme != "http" && scheme != "https" && scheme != "ftp" && scheme != "mailto")
        return false;
    return QDesktopServices::openUrl(target);
}

QString TRichEditURL::LinkAt(const QPoint& viewportPos) const { return anchorAt(viewportPos); }

void TRichEditURL::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnURLClick) {
        try {
            const QString url = LinkAt(e->position().toPoint());
            if (!url.isEmpty()) OnURLClick(this, url);
        } catch (...) {
            // A failing link never disturbs the log.
        }
    }
    QTextEdit::mousePressEvent(e);
}

void TRichEditURL::mouseMoveEvent(QMouseEvent* e) {
    viewport()->setCursor(LinkAt(e->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                      : Qt::PointingHandCursor);
    if (OnMouseMove) OnMouseMove();
    QTextEdit::mouseMoveEvent(e);
}

QMenu* TRichEditURL::CreateLogMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* copyAction = menu->addAction(QStringLiteral("Copy"), this, &QTextEdit::copy);
    copyAction->setEnabled(textCursor().hasSelection());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select All"), this, &QTextEdit::selectAll);
    menu->addAction(QStringLiteral("Clear"), this, &TRichEditURL::ClearLog);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Find..."), this, [this] { ShowFindDialog(); });
    return menu;
}

void TRichEditURL::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = CreateLogMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

} // namespace vantalo
