/*
 * Keeps undo history in a QUndoStack as pairs of whole project snapshots. open captures the state;
 * close captures it again and pushes a step unless the project is unchanged. Undo and redo restore
 * a snapshot instead of replaying an edit. Steps in one arrow-key run share an id, so QUndoStack
 * merges them into the step before.
 */
#include "app/edit_history.h"

#include <QUndoCommand>

#include "app/editor.h"

namespace {

using State = std::shared_ptr<const ProjectState>;

// One step: the project before and after it.
class ProjectStep : public QUndoCommand {
 public:
  ProjectStep(Editor& editor, const QString& text, State before, State after, int runId)
      : QUndoCommand(text), editor_(editor), before_(std::move(before)), after_(std::move(after)),
        runId_(runId) {}

  // QUndoStack never merges a command whose id is -1, so only steps of a key run merge.
  int id() const override { return runId_ == 0 ? -1 : runId_; }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const ProjectStep*>(other);
    after_ = next->after_;
    // A run that ends where it started leaves nothing to undo.
    setObsolete(before_->sameProject(*after_));
    return true;
  }

  void undo() override { restoreState(editor_, *before_); }

  void redo() override {
    // Pushing redoes a command; the edit itself has done this one already.
    if (done_) {
      done_ = false;
      return;
    }
    restoreState(editor_, *after_);
  }

 private:
  Editor& editor_;
  State before_;
  State after_;
  int runId_;
  bool done_ = true;
};

}  // namespace

EditHistory::EditHistory(Editor& editor) : editor_(editor) {}

bool EditHistory::open() {
  if (start_) return false;
  start_ = std::make_shared<const ProjectState>(captureState(editor_, cache_));
  return true;
}

void EditHistory::close(const QString& text, Merge merge) {
  if (!start_) return;
  State before = std::move(start_);
  start_.reset();
  State after = std::make_shared<const ProjectState>(captureState(editor_, cache_));
  if (merge == Merge::KeyRun) {
    // A new run id starts when no run is current or the selection differs: two arrow moves of one
    // material share an id, and a move of another material starts a new one.
    if (runId_ == 0 || runSubject_ != after->selected) runId_ = ++runCount_;
    runSubject_ = after->selected;
  } else {
    runId_ = 0;
  }
  if (before->sameProject(*after)) return;
  stack_.push(new ProjectStep(editor_, text, std::move(before), std::move(after), runId_));
}

void EditHistory::undo() {
  runId_ = 0;
  stack_.undo();
}

void EditHistory::redo() {
  runId_ = 0;
  stack_.redo();
}

void EditHistory::clear() {
  start_.reset();
  runId_ = 0;
  cache_.clear();
  stack_.clear();
  stack_.setClean();
}
