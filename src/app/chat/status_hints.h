#pragma once
// The status bar's hints for the main window's parts, shown while the mouse
// is over a part; each is also that part's accessible description.
namespace vantalo {

inline constexpr const char* kHintChat = "Chat window: Messages are displayed here.";
inline constexpr const char* kHintUsers =
    "User list: Users on the current channel are listed here.";
inline constexpr const char* kHintInput =
    "Message field: Enter your message and press 'Return' to send.";
inline constexpr const char* kHintGames =
    "The Game List: A list of games on the current channel. Right-click for menu.";

} // namespace vantalo
