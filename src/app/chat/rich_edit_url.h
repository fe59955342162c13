#pragma once
// TRichEditURL: the chat log. A read-only rich text view that appends lines of
// chat mark-up as styled runs, makes web and mail addresses clickable, and
// offers copy, clear, find and saving as rich text.
#include "core/chat/colors.h"
#include "core/chat/find_text.h"

#include <QColor>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <unordered_map>
#include <string>

class QMenu;

namespace vantalo {

class Prompts;
class FindDialog;

class TRichEditURL : public QTextEdit {
    Q_OBJECT

public:
    using TURLClickEvent = std::function<void(TRichEditURL* sender, const QString& url)>;

    explicit TRichEditURL(QWidget* parent = nullptr);
    ~TRichEditURL() override;

    // Raised by a left-button press on an address, with the address text.
    TURLClickEvent OnURLClick;
    // Raised on every mouse move over the log (the status bar hint).
    std::function<void()> OnMouseMove;

    // Appends one line of mark-up (Windows-1252 bytes) as a new paragraph.
    void AddRichLine(const std::string& markupLine);

    // Background ("Background") and default text colour ("Text 2"). New lines
    // use the new default colour; text already in the log keeps its colour.
    void SetColors(TColor background, TColor text2);
    // "Font size: " as typed; text that is not a whole number of points
    // (1 to 200) gives the base font's size.
    void SetFontSizeText(const std::string& size);
    // "Disable autoscroll": the user's scroll position and selection stay.
    void SetDisableAutoscroll(bool on) { disableAutoscroll_ = on; }
    bool DisableAutoscroll() const { return disableAutoscroll_; }
    // Where message boxes and file dialogs go (default: the real dialogs).
    void SetPrompts(Prompts* prompts);
    Prompts& prompts() const;

    TColor CurrentColor() const { return currentColor_; }
    TColor DefaultColor() const { return text2_; }
    TColor Background() const { return background_; }
    int FontSizeFor() const;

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

    // Opens an address with the desktop ("www." as a web address and so on).
    static bool OpenURL(const QString& url);
    // The log's context menu: "Copy", "Select All", "Clear", "Find...".
    QMenu* CreateLogMenu(QWidget* parent);

    // The address at a point of the viewport, or empty.
    QString LinkAt(const QPoint& viewportPos) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    const QTextCharFormat& FormatFor(TColor color, std::uint8_t style, int size,
                                     const QString& href);
    void ScrollToEnd();

    QTextCursor end_;
    TColor currentColor_ = clDefault;
    TColor text2_ = clSilver;
    TColor background_ = clBlack;
    QColor defaultQColor_;
    int fontSize_ = 0; // 0: the base size
    bool disableAutoscroll_ = false;
    bool empty_ = true;
    Prompts* prompts_ = nullptr;
    std::unique_ptr<Prompts> ownPrompts_;
    QPointer<FindDialog> findDialog_;

    // Formats by colour, style, size; addresses get their own.
    struct FormatKey {
        TColor color;
        std::uint8_t style;
        int size;
        bool operator==(const FormatKey&) const = default;
    };
    struct FormatKeyHash {
        std::size_t operator()(const FormatKey& k) const {
            return (std::size_t(k.color) * 31 + k.style) * 131 + std::size_t(k.size);
        }
    };
    std::unordered_map<FormatKey, QTextCharFormat, FormatKeyHash> formats_;
    QTextCharFormat linkFormat_;
};

} // namespace vantalo
