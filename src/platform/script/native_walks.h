// Built-ins of the engine that walk what a program builds on the machine's own stack, or keep what is gone,
// and so can take the whole process down: a proxy that forwards to a proxy, and so on for thousands of
// them; a regular expression whose groups lie thousands deep; a WeakMap or WeakSet whose key has been
// collected, which the engine goes on comparing with. They are replaced here by versions that behave as
// the language says for everything a program can see.
#pragma once

#include <QString>

namespace semox {

// A function of (global, checkPattern), where checkPattern(text) gives checkPattern() below for the text.
// It must run before any other source takes these built-ins for its own use. It gives {hostKey, keep}:
// hostKey(description) makes a key that no program sees listed, keep(object, key, value) puts a value there.
extern const QString nativeWalkSource;

} // namespace semox
