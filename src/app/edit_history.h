#pragma once
// Undo and redo of the editor's edits, one step per action of the person.
// An edit opens a step before it changes anything and closes it when done;
// closing takes the project's state again and pushes the pair when the
// project changed. A step opened while another is open is part of that one.
#include <QString>
#include <QUndoStack>

#include <memory>

#include "app/project_state.h"

class Editor;

class EditHistory {
 public:
  // KeyRun: the steps of one run of arrow keys on one material become one.
  enum class Merge { None, KeyRun };

  explicit EditHistory(Editor& editor);

  QUndoStack& stack() { return stack_; }
  // True when this call opened the step; only that caller closes it.
  bool open();
  void close(const QString& text, Merge merge = Merge::None);
  bool isOpen() const { return start_ != nullptr; }
  // The next arrow key starts a new run.
  void breakRun() { runId_ = 0; }

  void undo();
  void redo();
  // An empty history whose state is the saved one.
  void clear();
  void setClean() { stack_.setClean(); }
  bool isClean() const { return stack_.isClean(); }

 private:
  Editor& editor_;
  QUndoStack stack_;
  RecordCache cache_;
  std::shared_ptr<const ProjectState> start_;
  int runId_ = 0;
  int runSubject_ = 0;
  int runCount_ = 0;
};

// Opens a step for the scope of an edit function.
class EditStep {
 public:
  EditStep(EditHistory& history, QString text, EditHistory::Merge merge = EditHistory::Merge::None)
      : history_(history), text_(std::move(text)), merge_(merge), opened_(history.open()) {}
  ~EditStep() {
    if (opened_) history_.close(text_, merge_);
  }
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;

 private:
  EditHistory& history_;
  QString text_;
  EditHistory::Merge merge_;
  bool opened_;
};
