/*
 * Runs the editor's project lifecycle and its edits. startUp reads the folders and sys.ini; load
 * rebuilds the canvas, tree and history from the line buffer; open, save and save-as keep the
 * project file, sys.ini and the title in step. Presses, drags, releases and arrow keys change
 * materials, each inside an undo step from the shared history, and most changes emit canvasChanged
 * and gridFillRequested for the views. The clipboard points at a material on the canvas and is
 * cleared on load and when that material is deleted.
 */
#include "app/editor.h"

#include <QDir>
#include <QFileInfo>

#include "base/gbk.h"
#include "base/operator.h"
#include "base/text_file.h"
#include "materials/view_zoom.h"

namespace {

const QString kProjectFilter = QStringLiteral("Prj|*.Prg");

// An empty path is never taken as an existing file.
bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QByteArray pageNodePrefix() { return gbk::encode(QStringLiteral("显示页")); }

QString lockStepText(int lock) { return lock ? QStringLiteral("锁定位置") : QStringLiteral("解锁位置"); }

}  // namespace

QString fileNamePart(const QString& path) {
  // Either separator counts, and when there is none the cut is -1, so C:\prg\a.prg and a.prg both
  // give a.prg.
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return path.mid(cut + 1);
}

Editor::Editor(Operator& op, QObject* parent) : GridHost(parent), op_(op) {}

void Editor::setModified(bool modified) {
  // modifiedChanged is emitted only on a real change.
  if (modified_ == modified) return;
  modified_ = modified;
  emit modifiedChanged(modified);
}

void Editor::setTitle(const QString& prefix) {
  title = prefix + QStringLiteral("   [ ") + fileNamePart(projectPath) + QStringLiteral(" ]");
  emit titleChanged(title);
}

QString Editor::freeTestName() const {
  QString path = projectFolder + QStringLiteral("test.prg");
  // Tries test.prg, then test1.prg, test2.prg and so on, and takes the first name with no file in
  // the project folder.
  for (int n = 1; fileExists(path); ++n) {
    path = projectFolder + QStringLiteral("test%1.prg").arg(n);
  }
  return path;
}

ProjectHeader Editor::header() const {
  return ProjectHeader{canvas.zoom, canvas.signWidth, canvas.signHeight, canvas.colourType,
                       pageCount};
}

void Editor::startUp(const QString& folder) {
  const QString sep = QDir::separator();
  // The separator is added only when missing, so every folder set below ends in exactly one.
  programFolder = folder.endsWith(sep) ? folder : folder + sep;
  projectFolder = programFolder + QStringLiteral("prg") + sep;
  pictureFolder = programFolder + QStringLiteral("bmp") + sep;
  canvas.pictureFolder = pictureFolder;
  canvas.zoom = 1;
  projectPath.clear();
  const QString ini = settings::fileName(programFolder);
  if (fileExists(ini)) {
    // An unreadable sys.ini is treated as an empty one.
    box = textfile::readLines(ini).value_or(QList<QByteArray>());
    if (!box.isEmpty()) {
      // Only the file name counts: projects are looked for in the project folder.
      projectPath = projectFolder + fileNamePart(gbk::decode(box[0]));
      if (!fileExists(projectPath)) projectPath.clear();
    }
    // Link settings need at least four lines, as exitSequence writes them: project, port, address
    // and type.
    if (box.size() >= 4) link = settings::linkSettingsFrom(box);
  }
  // This is read whether or not sys.ini exists.
  link.fast = settings::readFastDownload(programFolder);
  // When no usable project name was found, the editor starts on a free test name.
  if (projectPath.isEmpty()) projectPath = freeTestName();
  setModified(false);
}

bool Editor::load() {
  // Read before anything changes: a file that cannot be read is no empty project.
  if (fileExists(projectPath)) {
    QString error;
    auto lines = textfile::readLines(projectPath, &error);
    if (!lines) {
      op_.message(error, kErrorCaption);
      return false;
    }
    // Only a file on disk replaces lineBuffer; when projectPath names no file, the lines already
    // in lineBuffer are loaded.
    lineBuffer = *lines;
  }
  setTitle(QStringLiteral("KVO-LED-R2017-FX"));
  canvas.currentPage = 1;
  pageCount = 1;
  // The clipboard points at a material, and every material is destroyed on the next line.
  clipboard = nullptr;
  canvas.destroyAll();
  const bool hasHeader = !lineBuffer.isEmpty();
  // With nothing loaded yet the sign takes the header's defaults (128 x 64,
  // single colour, one page) rather than staying 0 x 0 with nowhere to draw.
  if (hasHeader || canvas.signWidth == 0 || canvas.signHeight == 0) {
    // The header comes from the first line only; the materials come from blocks read from the
    // whole buffer.
    const ProjectHeader h = hasHeader ? projectfile::readHeader(lineBuffer[0]) : ProjectHeader{};
    canvas.zoom = h.zoom;
    canvas.signWidth = h.width;
    canvas.signHeight = h.height;
    canvas.colourType = h.colourType;
    pageCount = h.pageCount;
  }
  // The tree gets its page nodes before createMaterial adds a node for each material.
  tree.rebuild(pageCount, canvas.currentPage);
  emit canvasResized();
  if (hasHeader) {
    for (const MaterialBlock& block : projectfile::readBlocks(lineBuffer)) createMaterial(block);
  }
  canvas.stackingPass();
  tree.select(tree.root());
  emit gridFillRequested();
  if (canvas.selected()) deselectMaterial();
  canvas.sendVisibleTablesToBack();
  // What was just read is what the file holds, whatever the project before it was.
  history_.clear();
  setModified(false);
  emit canvasChanged();
  return true;
}

void Editor::loadAtFirstShow() {
  // load fails only when an existing file cannot be read. freeTestName never returns an existing
  // file, so the second load reads no file and loads the buffer as it is.
  if (load()) return;
  projectPath = freeTestName();
  load();
}

Tobj* Editor::createMaterial(const MaterialBlock& block) {
  auto m = std::make_unique<Tobj>();
  // The page is the low four bits and the lock is the bits above them: page word 0x23 gives page 3
  // and lock 2. Page 0, or a page past 9, becomes page 1.
  m->page = block.pageWord & 15;
  if (m->page == 0 || m->page > 9) m->page = 1;
  m->lock = block.pageWord >> 4;
  m->name = block.name;
  m->y = block.y;
  m->x = block.x;
  m->width = block.width;
  m->height = block.height;
  m->rowCount = rowCountOfKind(block.code.isEmpty() ? '\0' : block.code[0]);
  canvas.place(*m);
  m->content = block.content;
  // Four '0' characters are appended, so even an empty code has four.
  m->code = block.code + "0000";
  // Only materials on the current page start visible.
  m->visible = m->page == canvas.currentPage;
  Tobj* added = canvas.add(std::move(m));
  canvas.render(*added);
  tree.addMaterial(added, added->page);
  canvas.sendVisibleTablesToBack();
  return added;
}

std::optional<GridNode> Editor::selectedNode() const {
  const TreeNode* node = tree.selected();
  if (!node) return std::nullopt;
  return GridNode{node->text, node->material};
}

void Editor::selectMaterial(Tobj* m) {
  if (!m) return;
  canvas.select(m);
  tree.expand(tree.selected());
  if (TreeNode* node = tree.nodeOf(m)) tree.select(node);
  emit canvasChanged();
}

void Editor::deselectMaterial() {
  canvas.deselect();
  emit canvasChanged();
}

bool Editor::writeSettings(const QList<QByteArray>& lines) {
  const QString error = textfile::writeLines(settings::fileName(programFolder), lines);
  if (error.isEmpty()) {
    // box is updated to match sys.ini only after a successful write.
    box = lines;
    return true;
  }
  // Said apart from a failed project save: the project itself may be safe.
  op_.message(QStringLiteral("设置文件sys.ini未能保存：") + error, kErrorCaption);
  return false;
}

bool Editor::writeProjectAndPortSettings(const QString& path) {
  // Writes two lines, the project path and the port, where exitSequence writes four.
  return writeSettings({gbk::encode(path), gbk::encode(link.comm)});
}

Editor::ProjectSave Editor::saveProjectFile() {
  // The selection is dropped even when nothing is written.
  if (canvas.selected()) deselectMaterial();
  if (!modified_ || projectPath.isEmpty()) return ProjectSave::NothingToSave;
  // lineBuffer takes the project as written, in stacking order, before the write is tried.
  lineBuffer = projectfile::write(header(), canvas.stackingOrder());
  const QString error = textfile::writeLines(projectPath, lineBuffer);
  if (!error.isEmpty()) {
    op_.message(error, kErrorCaption);
    return ProjectSave::Failed;
  }
  // The clean state of the undo stack moves here, so undoing back to it clears the modified flag.
  history_.setClean();
  setModified(false);
  return ProjectSave::Written;
}

bool Editor::save() {
  // sys.ini is written only once the project file is written; NothingToSave counts as success and
  // leaves sys.ini alone.
  switch (saveProjectFile()) {
    case ProjectSave::Written:
      return writeProjectAndPortSettings(projectPath);
    case ProjectSave::NothingToSave:
      return true;
    default:
      return false;
  }
}

bool Editor::askToSave(const QString& caption) {
  if (!modified_) return true;
  // True lets the caller go on; Cancel or any other answer stops it.
  switch (op_.question(QStringLiteral("当前工程已改动,保存吗?"), caption, Buttons::YesNoCancel)) {
    case Answer::Yes:
      // A project that could not be written is not thrown away.
      return save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

void Editor::newProject() {
  if (canvas.selected()) deselectMaterial();
  if (!askToSave(QStringLiteral("新建工程"))) return;
  projectPath = freeTestName();
  load();
}

void Editor::openProject() {
  if (canvas.selected()) deselectMaterial();
  if (!askToSave(QStringLiteral("打开工程"))) return;
  const QString chosen = op_.openFile(kProjectFilter, projectFolder);
  // A cancelled or vanished choice changes nothing.
  if (chosen.isEmpty() || !fileExists(chosen)) return;
  // The chosen file becomes the project only once sys.ini names it: a stop
  // here leaves the project shown, its title and its file together.
  const QString path = QFileInfo(chosen).absoluteFilePath();
  if (!writeProjectAndPortSettings(path)) return;
  const QString previous = projectPath;
  projectPath = path;
  if (!load()) {
    // The project in the editor stays, and so does the path it belongs to.
    projectPath = previous;
    writeProjectAndPortSettings(projectPath);
  }
}

void Editor::saveAs() {
  if (canvas.selected()) deselectMaterial();
  const QString chosen = op_.saveFile(kProjectFilter, projectFolder, QString());
  if (chosen.isEmpty()) return;
  // An existing file is overwritten only on a Yes.
  if (QFileInfo::exists(chosen) &&
      op_.question(QStringLiteral("文件已存在,覆盖吗?"), QStringLiteral("另存工程"),
                   Buttons::YesNoCancel) != Answer::Yes) {
    return;
  }
  QString path = chosen;
  // The extension check ignores case and looks anywhere in the path, so a.prg.bak keeps its name.
  if (!path.toUpper().contains(QStringLiteral(".PRG"))) path += QStringLiteral(".prg");
  const QString folder = QFileInfo(path).absolutePath() + QDir::separator();
  if (folder.toUpper() != projectFolder.toUpper()) {
    // Projects are always written inside the project folder.
    QString base = projectFolder + fileNamePart(path).chopped(std::min<qsizetype>(4, fileNamePart(path).size()));
    for (int n = 1; fileExists(base + QStringLiteral(".prg")); ++n) base += QString::number(n);
    path = base + QStringLiteral(".prg");
  }
  if (!writeProjectAndPortSettings(path)) return;
  // sys.ini already names the new file; only the project is left to write.
  const QString previousPath = projectPath;
  const bool wasModified = modified_;
  projectPath = path;
  // Marking the project modified makes saveProjectFile write even an unchanged project.
  setModified(true);
  if (saveProjectFile() != ProjectSave::Written) {
    // The project stays under its old name, edits and all.
    projectPath = previousPath;
    setModified(wasModified);
    writeProjectAndPortSettings(projectPath);
    return;
  }
  setTitle(QStringLiteral("KVO-LED-Z2016"));
}

bool Editor::exitSequence() {
  // The return value says whether the window may close.
  if (saveProjectFile() == ProjectSave::Failed) {
    // The save failed and its error is shown: closing now would lose the edits.
    return op_.question(QStringLiteral("工程未能保存，仍然退出吗?"), kErrorCaption,
                        Buttons::OkCancel) == Answer::Ok;
  }
  // The project is safe; a failed sys.ini is reported and the window closes.
  writeSettings({gbk::encode(projectPath), gbk::encode(link.comm), gbk::encode(link.address),
                 QByteArray::number(link.type)});
  return true;
}

void Editor::treeClick() {
  TreeNode* node = tree.selected();
  if (!node) return;
  // A tree click ends any arrow-key run.
  history_.breakRun();
  bool pageChanged = false;
  if (node->material) {
    Tobj* m = node->material;
    selectMaterial(m);
    if (m->page != canvas.currentPage) {
      canvas.currentPage = m->page;
      pageChanged = true;
    }
  } else {
    if (canvas.selected()) deselectMaterial();
    const int page = node->pageOfNode();
    // A page node changes the page only when it has a page above 0 and is not already the current
    // page's node.
    if (page > 0 && node != tree.pageNode(canvas.currentPage)) {
      canvas.currentPage = page;
      tree.expand(node);
      pageChanged = true;
    }
  }
  emit gridFillRequested();
  // The canvas switches pages only when the page changed.
  if (pageChanged) canvas.showCurrentPage();
  emit canvasChanged();
}

void Editor::setPastePosition(int px, int py) {
  const QSize panel = canvas.panelSize();
  // A point outside the panel counts as 0 on that axis. The result is in sign dots: 250 inside the
  // panel at zoom 2 gives 125.
  if (px < 0 || px >= panel.width()) px = 0;
  if (py < 0 || py >= panel.height()) py = 0;
  pastePosition = QPoint(px / canvas.zoom, py / canvas.zoom);
}

QByteArray Editor::freeName(const QByteArray& prefix, int* number) const {
  // The smallest free number is taken, so gaps are reused: with prefix1 and prefix3 on the canvas,
  // prefix2 comes back.
  for (int n = 1;; ++n) {
    const QByteArray candidate = prefix + QByteArray::number(n);
    if (!canvas.find(candidate)) {
      if (number) *number = n;
      return candidate;
    }
  }
}

int Editor::variableCount() const {
  int count = 0;
  for (const auto& m : canvas.materials()) count += m->isVariable() ? 1 : 0;
  return count;
}

void Editor::insert(char kind, bool pasteMode) {
  const MaterialKind* k = kindOfDigit(kind);
  if (!k || (pasteMode && !clipboard)) return;
  TreeNode* node = tree.selected();
  // Kinds '1' and '6' can be inserted with any node selected; other kinds need a page node, whose
  // text starts with the page prefix.
  const bool anyNode = kind == '1' || kind == '6';
  if (!node || (!anyNode && !node->text.startsWith(pageNodePrefix()))) {
    emit hint(QStringLiteral("请先在工程树中选择显示页"));
    return;
  }
  // The step opens before the variable limit is checked; a refused insert changes nothing, so
  // closing the step pushes nothing.
  EditStep step(history_, pasteMode ? QStringLiteral("粘贴素材") : QStringLiteral("插入素材"));
  // Kind digits '6' and above count as variables, and the project holds at most 100 of them.
  const bool variable = kind >= '6';
  if (variable && variableCount() >= 100) {
    op_.message(QStringLiteral("变量数已满100个，无法插入%1").arg(QString::fromUtf8(k->prefix)),
                kInsertFailedCaption);
    return;
  }
  int number = 0;
  MaterialBlock block;
  block.pageWord = canvas.currentPage;
  block.name = freeName(gbk::encode(QString::fromUtf8(k->prefix)), &number);
  if (pasteMode) {
    // Only kind '6' is pasted at the paste position; other pastes go to 0, 0.
    if (kind == '6') {
      block.x = pastePosition.x();
      block.y = pastePosition.y();
    } else {
      block.x = block.y = 0;
    }
    block.width = clipboard->width;
    block.height = clipboard->height;
    block.content = clipboard->content;
    block.code = clipboard->code;
  } else {
    block.x = block.y = 0;
    block.width = k->width;
    block.height = k->height;
    // A new kind '1' shows its own name, and a kind '8' shows Lab followed by its name's number,
    // such as Lab3 when the name ends in 3.
    if (kind == '1') block.content = block.name;
    else if (kind == '8') block.content = "Lab" + QByteArray::number(number);
    else block.content = gbk::encode(QString::fromUtf8(k->content));
    block.code = k->code;
  }
  Tobj* m = createMaterial(block);
  if (kind == '2' || kind == '3' || kind == '9') canvas.stackingPass();
  selectMaterial(m);
  // The grid follows the selection to the new material.
  emit gridFillRequested();
  markModified();
}

CanvasHit Editor::press(QPoint point) {
  history_.breakRun();
  lockHinted_ = false;
  const CanvasHit hit = canvas.hitAt(point);
  switch (hit.kind) {
    case CanvasHit::Kind::Handle: pressHandle(hit.handle, point); break;
    case CanvasHit::Kind::Material: pressMaterial(hit.material, point); break;
    case CanvasHit::Kind::Panel: pressPanel(); break;
    case CanvasHit::Kind::Frame: pressFrame(); break;
  }
  return hit;
}

void Editor::pressMaterial(Tobj* m, QPoint point) {
  if (!m) return;
  Tobj* selected = canvas.selected();
  // A press flagged to be ignored on the selection is swallowed, and the flag is cleared.
  if (selected && selected->ignoreNextPress) {
    selected->ignoreNextPress = false;
    return;
  }
  emit pendingEditRequested();
  markModified();
  canvas.pressMaterial(m, point);
  if (TreeNode* node = tree.nodeOf(m)) tree.select(node);
  emit gridFillRequested();
  emit canvasChanged();
  // The whole drag, up to the release, is one step; the selection before it is not part of it.
  history_.open();
}

void Editor::hintIfLocked(const Tobj* m) {
  // Hints once per press; keyDown clears lockHinted_ so that each refused arrow key hints again.
  if (!m || !m->isLocked() || lockHinted_) return;
  lockHinted_ = true;
  emit hint(QStringLiteral("素材位置已锁定，可在工具栏中解锁"));
}

void Editor::dragMaterial(QPoint point) {
  hintIfLocked(canvas.selected());
  canvas.dragMaterial(point);
  emit canvasChanged();
}

void Editor::releaseMaterial() {
  if (!canvas.selected()) return;
  canvas.release();
  selectMaterial(canvas.selected());
  emit gridFillRequested();
  history_.close(QStringLiteral("移动素材"));
}

void Editor::pressHandle(Handle h, QPoint point) {
  canvas.pressHandle(h, point);
  emit canvasChanged();
  // The step opens only when something is selected; releaseHandle closes it, and closing with no
  // step open does nothing.
  if (canvas.selected()) history_.open();
}

void Editor::dragHandle(QPoint point) {
  hintIfLocked(canvas.selected());
  canvas.dragHandle(point);
  emit canvasChanged();
}

void Editor::releaseHandle() {
  if (!canvas.selected()) return;
  canvas.release();
  selectMaterial(canvas.selected());
  emit gridFillRequested();
  markModified();
  history_.close(QStringLiteral("调整素材大小"));
}

void Editor::pressPanel() {
  deselectMaterial();
  tree.select(tree.pageNode(canvas.currentPage));
  emit gridFillRequested();
}

void Editor::pressFrame() {
  deselectMaterial();
  tree.select(tree.root());
  emit gridFillRequested();
}

void Editor::zoomIn() { zoomTo(canvas.zoom + 1); }
void Editor::zoomOut() { zoomTo(canvas.zoom - 1); }

void Editor::zoomToFit(QSize room) {
  zoomTo(fittingZoom(QSize(canvas.signWidth, canvas.signHeight), room));
}

void Editor::zoomTo(int zoom) {
  // When setZoom refuses the zoom, everything stays as it was.
  if (!canvas.setZoom(zoom)) return;
  emit canvasResized();
  // The selection is selected again after the resize.
  if (canvas.selected()) selectMaterial(canvas.selected());
  emit canvasChanged();
}

TickState Editor::tick() {
  TickState s;
  // Paste is offered only when there is a clipboard and nothing is selected.
  s.pasteButton = clipboard != nullptr && canvas.selected() == nullptr;
  s.zoomIn = canvas.zoom != 5;
  s.zoomOut = canvas.zoom != 1;
  s.page = canvas.currentPage;
  TreeNode* node = tree.selected();
  if (!node) return s;
  s.hasNode = true;
  s.nodeText = gbk::decode(node->text);
  const QByteArray kind = nodeKind(node->text);
  // The mask and deleteButton are set only on a tick where the node kind changed; maskChanged
  // tells the caller which ticks those are.
  if (kind != lastNodeKind_) {
    lastNodeKind_ = kind;
    s.maskChanged = true;
    const QString k = gbk::decode(kind);
    if (k == QStringLiteral("控制")) {
      s.mask = QStringLiteral("10000");
    } else if (k == QStringLiteral("显示")) {
      s.mask = QStringLiteral("01000");
    } else {
      s.mask = QStringLiteral("00110");
      s.deleteButton = true;
    }
    // With a clipboard, the fifth mask character is set, so a material node gives 00111.
    if (clipboard) s.mask[4] = '1';
  }
  return s;
}

void Editor::lockSelected(int lock) {
  // The step opens even with no selection; nothing then changes, so nothing is pushed.
  EditStep step(history_, lockStepText(lock));
  if (Tobj* m = canvas.selected()) m->lock = lock;
  emit canvasChanged();
}

void Editor::lockAll(int lock) {
  EditStep step(history_, lockStepText(lock));
  for (const auto& m : canvas.materials()) m->lock = lock;
  emit canvasChanged();
}

void Editor::contentConfirmed(Tobj& m, const Tobj& edited) {
  EditStep step(history_, QStringLiteral("修改素材内容"));
  // Only lock, code and content are taken from the edited copy; position and size stay.
  m.lock = edited.lock;
  m.code = edited.code;
  m.content = edited.content;
  markModified();
  canvas.render(m);
  emit canvasChanged();
}

bool Editor::setFastDownload(bool fast) {
  const QString error = settings::writeFastDownload(programFolder, fast);
  if (!error.isEmpty()) {
    op_.message(QStringLiteral("设置文件download.ini未能保存：") + error, kErrorCaption);
    return false;
  }
  // The flag changes only after the setting is written.
  link.fast = fast;
  return true;
}

// The clipboard is the selected material itself, not a copy, and is null when nothing is selected.
void Editor::copyMaterial() { clipboard = canvas.selected(); }

void Editor::pasteMaterial() {
  if (!clipboard) return;
  insert(clipboard->kind(), true);
}

void Editor::deleteMaterial() {
  Tobj* m = canvas.selected();
  if (!m) return;
  // Confirmation comes before the step opens, so a cancel leaves no step open.
  if (op_.question(QStringLiteral("确定删除当前素材吗?"), QStringLiteral("删除素材"), Buttons::OkCancel) !=
      Answer::Ok) {
    return;
  }
  EditStep step(history_, QStringLiteral("删除素材"));
  // This keeps the clipboard from pointing at the destroyed material.
  if (clipboard == m) clipboard = nullptr;
  // The node is looked up while m is still on the canvas.
  TreeNode* node = tree.nodeOf(m);
  deselectMaterial();
  canvas.destroy(m);
  tree.remove(node);
  emit gridFillRequested();
  markModified();
  emit canvasChanged();
}

void Editor::keyDown(int key, bool shift, bool control) {
  if (!canvas.selected()) return;
  if (key == KeyDelete) {
    // After a delete nothing is selected; a cancelled one leaves no arrow to handle.
    deleteMaterial();
    return;
  }
  Tobj* m = canvas.selected();
  // Only keys from KeyLeft to KeyDown go further.
  if (key < KeyLeft || key > KeyDown) return;
  if (m->isLocked()) {
    lockHinted_ = false;
    hintIfLocked(m);
    return;
  }
  // Shift alone resizes and Control alone takes large steps; with both held, the key moves in
  // normal steps.
  const bool resize = shift && !control;
  const bool large = control && !shift;
  // Every kind but the dynamic border moves and resizes in single steps.
  const bool single = QByteArray("1235678").contains(m->kind());
  const int z = canvas.zoom;
  const int W = canvas.signWidth, H = canvas.signHeight;
  // The box is in screen pixels; dividing by the zoom gives sign dots.
  int x = m->box.left() / z, y = m->box.top() / z, w = m->box.width() / z, h = m->box.height() / z;
  const QRect before(x, y, w, h);
  // Horizontal steps are 8 for large steps and for kinds outside the list, and 1 otherwise;
  // vertical moves are 4 for large steps and 1 otherwise.
  const int hStep = large || !single ? 8 : 1;
  if (resize) {
    switch (key) {
      // Single-step kinds shrink while wider than 1; other kinds shrink only from 16, so a width
      // of 16 becomes 8 and stops there.
      case KeyLeft: if (single ? w > 1 : w >= 16) w -= hStep; break;
      case KeyUp: if (h > 1) h -= 1; break;
      case KeyRight: if (single ? w < W - 1 : w < W - 8) w += hStep; break;
      case KeyDown: if (h < H - 1) h += 1; break;
    }
  } else {
    const int vStep = large ? 4 : 1;
    switch (key) {
      // An 8-dot move left needs x above 8: x 9 goes to 1, while x 8 stays.
      case KeyLeft: if (hStep == 8 ? x > 8 : x > 0) x -= hStep; break;
      case KeyUp: if (large ? y > 4 : y > 0) y -= vStep; break;
      // Right and down moves are taken only while x is below W - 8 or y is below H - 8, whatever
      // the step.
      case KeyRight: if (x < W - 8) x += hStep; break;
      case KeyDown: if (y < H - 8) y += vStep; break;
    }
  }
  // A refused step does nothing: the box keeps its screen pixels, the flag its state.
  if (QRect(x, y, w, h) == before) return;
  EditStep step(history_, resize ? QStringLiteral("调整素材大小") : QStringLiteral("移动素材"),
                EditHistory::Merge::KeyRun);
  // The box goes back to screen pixels at the current zoom.
  m->box = placementBox(x, y, w, h, z);
  selectMaterial(m);
  emit gridFillRequested();
  markModified();
}

void Editor::undo() {
  // Not in the middle of a drag: its step is still open.
  if (history_.isOpen() || !history_.stack().canUndo()) return;
  history_.undo();
  // The modified flag follows the undo stack, so it clears when undo returns to the clean state.
  setModified(!history_.isClean());
}

void Editor::redo() {
  if (history_.isOpen() || !history_.stack().canRedo()) return;
  history_.redo();
  setModified(!history_.isClean());
}

QStringList Editor::scanPorts(const QStringList& found) {
  // Only the first non-empty scan picks the port; later scans leave link.comm as it is.
  if (firstPort_.isEmpty() && !found.isEmpty()) {
    firstPort_ = found.first();
    link.comm = firstPort_;
  }
  return found;
}
