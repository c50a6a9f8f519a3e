#pragma once

// What the buzzer server allows a phone, and what it does past it: every limit closes the one
// connection that broke it, and nothing of that connection reaches the game.

#include <QtGlobal>

#include "phones/PhoneProtocol.h"

namespace zentorra::phones::limits {

// Open connections at once, page requests and phones together; further ones are closed on
// arrival. Four teams of phones with room for reloads and the quiz master's own.
inline constexpr int Connections = 200;
// Connections that have not yet sent their whole request head: room for every phone of a full
// hall coming back at once after the Wi-Fi dropped, each holding at most HeadBytes.
inline constexpr int UnfinishedHeads = 128;
// The request head (request line and headers) must be complete within this time and size.
inline constexpr int HeadMs = 5'000;
inline constexpr qint64 HeadBytes = 8 * 1024;
// One message from a phone, in bytes (frames and whole messages alike).
inline constexpr int MessageBytes = MaxFrameBytes;
// Messages a phone may send in one second: it answers two syncs a second, and presses.
inline constexpr int MessagesPerSecond = 20;
// A connection that sends nothing for this long is closed (a live page answers every sync).
inline constexpr int IdleMs = 10'000;
// Phones the server remembers, connected or away; the longest away is forgotten first.
inline constexpr int RememberedPhones = 256;

}  // namespace zentorra::phones::limits
