/*
 * Sits between a card command and the window's operator: the watched links report each frame
 * through a callback that counts frames sent and turns them into a percent of the planned frames,
 * while the command's own progress calls only change the text. Once the token is cancelled,
 * messages, questions and file dialogs give the target nothing and return Cancel or an empty path.
 */
#include "link/card_session.h"

#include <algorithm>

#include "link/tpicform.h"
#include "link/watched_link.h"

CardSession::CardSession(Operator& target, LinkClock& clock, QString label)
    : target_(target), clock_(clock, token_), text_(std::move(label)) {}

void CardSession::watch(TpicForm& pic, LinkFactory inner) {
  // Repeats of a frame by the confirmed exchange arrive with again set and are not counted.
  pic.setLinkFactory(WatchedLink::factory(std::move(inner), token_,
                                          [this](const QByteArray&, bool again) { frameSent(again); }));
}

void CardSession::setPlannedFrames(int frames) {
  // A negative count reads as 0, which keeps the bar at 0.
  planned_ = std::max(frames, 0);
  show();
}

void CardSession::frameSent(bool again) {
  if (again) return;
  ++sent_;
  show();
}

void CardSession::show() {
  // For example, 3 of 7 planned frames gives 300 / 7 = 42 percent; frames beyond the plan stay at
  // 100.
  const int percent = planned_ > 0 ? std::min(100, sent_ * 100 / planned_) : 0;
  // Unchanged text and percent post nothing, so the target is not sent the same progress for every
  // frame.
  if (percent == shownPercent_ && text_ == shownText_) return;
  shownPercent_ = percent;
  shownText_ = text_;
  target_.progress(text_, percent);
}

void CardSession::message(const QString& text, const QString& caption) {
  if (!cancelled()) target_.message(text, caption);
}

Answer CardSession::question(const QString& text, const QString& caption, Buttons buttons) {
  return cancelled() ? Answer::Cancel : target_.question(text, caption, buttons);
}

QString CardSession::openFile(const QString& filter, const QString& folder) {
  return cancelled() ? QString() : target_.openFile(filter, folder);
}

QString CardSession::saveFile(const QString& filter, const QString& folder, const QString& preset) {
  return cancelled() ? QString() : target_.saveFile(filter, folder, preset);
}

// The command's percent is ignored; only the frames sent move the bar.
void CardSession::progress(const QString& text, int) {
  text_ = text;
  show();
}

// Hiding still reaches the target after a cancel.
void CardSession::progressHide() { target_.progressHide(); }
