/*
 * Each link the factory makes works on the one shared LinkScript. Open counts and fails with
 * openFailure when that is set. Write records the frame and queues the scripted reply, but only
 * while open. Read hands out queued bytes in order, at most pieceSize at a time when set.
 */
#include "support/scripted_link.h"

#include <algorithm>
#include <cstring>

LinkFactory LinkScript::factory() {
  return [this](const LinkSettings&, const LinkPorts&) -> std::unique_ptr<Link> {
    return std::make_unique<ScriptedLink>(*this);
  };
}

QString ScriptedLink::open() {
  ++script_.opens;
  script_.open = script_.openFailure.isEmpty();
  return script_.openFailure;
}

void ScriptedLink::close() {
  ++script_.closes;
  script_.open = false;
}

bool ScriptedLink::write(const quint8* data, int n) {
  if (!script_.open) return false;
  QByteArray frame(reinterpret_cast<const char*>(data), n);
  script_.sent.append(frame);
  // sent already holds this frame, so n starts at 1.
  if (script_.answer) script_.pending.append(script_.answer(frame, static_cast<int>(script_.sent.size())));
  return true;
}

int ScriptedLink::read(quint8* into, int capacity) {
  int n = static_cast<int>(std::min<qsizetype>(capacity, script_.pending.size()));
  if (script_.pieceSize > 0) n = std::min(n, script_.pieceSize);
  if (n <= 0) return 0;
  std::memcpy(into, script_.pending.constData(), static_cast<size_t>(n));
  script_.pending.remove(0, n);
  return n;
}
