/*
 * Maps normalised path names to shared nodes and serves file calls from them. Each overridden
 * operation asks Next_Call for a verdict before it looks up or changes a node, so a planned fault
 * strikes ahead of ordinary errors such as ENOENT or EBADF. Path calls then reach their node
 * through Find and Check_Parent, which walk the directories above it. Open files and locks share
 * ownership of the node rather than the name, so they go on working after a Remove or Rename, and
 * two names linked to one node see the same bytes and the same hold.
 */
#include "tests/doubles/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// All memory files lie on one device.
constexpr uint64_t kMemory_Device = 1;

// Rebuilds the path from its parts, so "./dir//card.img/" gives "dir/card.img". A leading slash is
// kept, which makes "/a" and "a" two different keys of the map.
std::string Normal_Path(const std::string& path) {
  std::string result = !path.empty() && path[0] == '/' ? "/" : "";
  size_t start = 0;
  // The bound is inclusive because start may equal the size after a trailing slash; substr then
  // yields an empty part, which is dropped. With no slash left, end becomes the size, start passes
  // it and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") {
      if (!result.empty() && result.back() != '/') result += '/';
      result += part;
    }
    start = end + 1;
  }
  return result;
}

bool Is_Top(const std::string& normal) {
  return normal.empty() || normal == "/";
}

// The directory that holds a normalised path; the top for a single name.
std::string Parent_Of(const std::string& normal) {
  // "a/b/c" gives "a/b", "/a" gives "/" and "a" gives "". The parent of a top is that top itself,
  // so a walk upwards has to stop by Is_Top.
  const size_t slash = normal.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : normal.substr(0, slash);
}

}  // namespace

class Memory_File : public File {
 public:
  using Node_Pointer = Memory_File_System::Node_Pointer;
  using Verdict = Memory_File_System::Verdict;

  Memory_File(Memory_File_System& owner, Node_Pointer node, bool reading, bool writing,
              bool uncached)
      : owner_(owner),
        node_(std::move(node)),
        reading_(reading),
        writing_(writing),
        uncached_(uncached) {}

  // Reading at or past the end succeeds with a count of 0. The count is cleared before the
  // verdict, so a failed or killed read reports no bytes either.
  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    *count = 0;
    const auto decision = owner_.Next_Call(Call_Side::kRead);
    if (decision.verdict == Verdict::kFail) return Io_Status{decision.error};
    if (!open_ || !reading_) return Io_Status{EBADF};
    if (node_->kind == Path_Kind::kDirectory) return Io_Status{EISDIR};
    const std::vector<uint8_t>& bytes = node_->bytes;
    size_t available =
        offset < bytes.size() ? std::min<uint64_t>(length, bytes.size() - offset) : 0;
    // Half of what could be read, not of what was asked for: 8 bytes available deliver 4, and 5
    // deliver 2.
    if (decision.verdict == Verdict::kShort) available /= 2;
    const std::vector<uint8_t>& medium = node_->medium;
    // The length is still bounded by the apparent size, and only the source of the bytes changes.
    // With 8 apparent bytes over a medium "aXYd", a full read gives "aXYdaXYd". An empty medium
    // marks a file that is not counterfeit.
    if (uncached_ && !medium.empty()) {
      uint8_t* to = static_cast<uint8_t*>(destination);
      for (size_t i = 0; i < available; ++i) to[i] = medium[(offset + i) % medium.size()];
    } else if (available > 0) {
      std::memcpy(destination, bytes.data() + offset, available);
    }
    *count = available;
    return Io_Status{decision.verdict == Verdict::kShort ? decision.error : 0};
  }

  // May both put bytes into the file and return an error: a short write or a full block device
  // keeps the part that fitted.
  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override {
    const auto decision = owner_.Next_Call(Call_Side::kWrite);
    if (decision.verdict == Verdict::kFail) return Io_Status{decision.error};
    if (!open_ || !writing_) return Io_Status{EBADF};
    size_t count = length;
    int error = 0;
    if (decision.verdict == Verdict::kShort) {
      count = length / 2;
      error = decision.error;
    }
    std::vector<uint8_t>& bytes = node_->bytes;
    // Tested after a short write has been halved, so ENOSPC replaces the planned error only if the
    // half still runs past the end. On an 8-byte device, 4 bytes at offset 6 become 2; at offset 8
    // or beyond nothing is written.
    if (node_->kind == Path_Kind::kBlock_Device && offset + count > bytes.size()) {
      count = offset < bytes.size() ? size_t(bytes.size() - offset) : 0;
      error = ENOSPC;
    }
    if (count > 0) {
      // resize fills the gap with zeros: 2 bytes at offset 12 of a 10-byte file make it 14 long,
      // with bytes 10 and 11 zero.
      if (offset + count > bytes.size()) bytes.resize(offset + count);
      std::memcpy(bytes.data() + offset, source, count);
      std::vector<uint8_t>& medium = node_->medium;
      const uint8_t* from = static_cast<const uint8_t*>(source);
      for (size_t i = 0; i < count && !medium.empty(); ++i) {
        // With a real size of 4, offsets 5 and 6 land at 1 and 2. A write longer than the medium
        // overwrites its own earlier bytes.
        medium[(offset + i) % medium.size()] = from[i];
      }
      owner_.Touch(*node_);
      // Records the count that arrived, not the length asked for. A write that moved nothing skips
      // this block, leaving neither a record nor a new modification time.
      owner_.writes_.emplace_back(node_, Memory_Write{offset, count});
    }
    return Io_Status{error};
  }

  Io_Status Sync() override { return Plain_Call(Call_Side::kWrite); }

  // Also lengthens a file, with zero bytes. The change shows under every name linked to the node.
  Io_Status Truncate(uint64_t length) override {
    const Io_Status result = Plain_Call(Call_Side::kWrite);
    if (!result.Ok()) return result;
    if (!writing_) return Io_Status{EBADF};
    if (node_->kind != Path_Kind::kRegular) return Io_Status{EINVAL};
    node_->bytes.resize(length);
    owner_.Touch(*node_);
    return Io_Status{};
  }

  Io_Status Get_Status(Path_Status* status) override {
    const Io_Status result = Plain_Call(Call_Side::kRead);
    if (result.Ok()) *status = Memory_File_System::Status_Of(*node_);
    // The node's status tells what its access allows; a handle opened only for writing cannot
    // read, whatever the node allows.
    if (result.Ok() && !reading_) status->readable = false;
    return result;
  }

  Io_Status Close() override {
    const auto decision = owner_.Next_Call(writing_ ? Call_Side::kWrite : Call_Side::kRead);
    if (!open_) return Io_Status{EBADF};
    // Closed even when the verdict is a failure, so a second Close gives EBADF instead of
    // repeating the planned error. A kill that throws leaves before this line.
    open_ = false;
    return Io_Status{decision.verdict == Verdict::kGo ? 0 : decision.error};
  }

 private:
  // A call that moves no bytes: it fails as planned, or on a closed file.
  Io_Status Plain_Call(Call_Side side) {
    const auto decision = owner_.Next_Call(side);
    if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
    return Io_Status{open_ ? 0 : EBADF};
  }

  Memory_File_System& owner_;
  Node_Pointer node_;
  bool reading_;
  bool writing_;
  bool uncached_;
  bool open_ = true;
};

// Holds the node for as long as the object lives. The flag sits in the node, so a hold taken under
// one name also bars the node's other names, and the shared pointer keeps the node valid for the
// destructor even if its path is removed meanwhile.
class Memory_Lock : public File_Lock {
 public:
  explicit Memory_Lock(Memory_File_System::Node_Pointer node) : node_(std::move(node)) {
    node_->locked = true;
  }
  ~Memory_Lock() override { node_->locked = false; }

 private:
  Memory_File_System::Node_Pointer node_;
};

void Memory_File_System::Add_File(const std::string& path, std::vector<uint8_t> bytes,
                                  Memory_Access access, Path_Kind kind) {
  const std::string normal = Normal_Path(path);
  // Creates the missing directories from the innermost outwards. Those already present are left
  // alone, so a directory added earlier with restricted access keeps it.
  for (std::string parent = Parent_Of(normal); !Is_Top(parent); parent = Parent_Of(parent)) {
    if (!nodes_.contains(parent)) nodes_[parent] = Make_Node(Path_Kind::kDirectory, {});
  }
  Node_Pointer node = Make_Node(kind, access);
  node->bytes = std::move(bytes);
  // Replaces whatever node had this name; files already open on the old node keep using that one.
  nodes_[normal] = node;
}

void Memory_File_System::Add_Directory(const std::string& path, Memory_Access access) {
  Add_File(path, {}, access, Path_Kind::kDirectory);
}

void Memory_File_System::Add_Link(const std::string& existing, const std::string& path) {
  // Both keys share one node, so bytes, access, identity, hold and recorded writes are common to
  // them. The existing path must be present, or at() throws std::out_of_range.
  nodes_[Normal_Path(path)] = nodes_.at(Normal_Path(existing));
}

bool Memory_File_System::Exists(const std::string& path) const {
  return nodes_.contains(Normal_Path(path));
}

std::optional<std::vector<uint8_t>> Memory_File_System::Get_Bytes(const std::string& path) const {
  const auto found = nodes_.find(Normal_Path(path));
  if (found == nodes_.end() || found->second->kind == Path_Kind::kDirectory) return std::nullopt;
  return found->second->bytes;
}

void Memory_File_System::Make_Counterfeit(const std::string& path, uint64_t real_size) {
  const Node_Pointer& node = nodes_.at(Normal_Path(path));
  // Zeros remain beyond the copied bytes if real_size exceeds the file's size. A real_size of 0
  // leaves the medium empty, which Read_At and Write_At treat as an ordinary file.
  node->medium.assign(real_size, 0);
  std::copy_n(node->bytes.begin(), std::min<uint64_t>(real_size, node->bytes.size()),
              node->medium.begin());
}

std::vector<Memory_Write> Memory_File_System::Get_Writes(const std::string& path) const {
  std::vector<Memory_Write> writes;
  const auto found = nodes_.find(Normal_Path(path));
  if (found == nodes_.end()) return writes;
  for (const auto& [node, write] : writes_) {
    // Compares nodes, not names: writes made before a Rename are found under the new name, and a
    // new file created at an old path starts with no writes.
    if (node == found->second) writes.push_back(write);
  }
  return writes;
}

std::vector<std::string> Memory_File_System::Get_Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, node] : nodes_) paths.push_back(path);
  return paths;
}

std::unique_ptr<File_Lock> Memory_File_System::Hold_Lock(const std::string& path) {
  return std::make_unique<Memory_Lock>(nodes_.at(Normal_Path(path)));
}

// Faults are tried in the order they were planned, and the first that matches this side and call
// number decides.
Memory_File_System::Decision Memory_File_System::Next_Call(Call_Side side) {
  // Comes before the counter, so calls made after a kill are not counted; the killing call itself
  // is.
  if (killed_) return Decision{Verdict::kFail, EIO};
  const uint64_t call = ++calls_[int(side)];
  for (const Fault& fault : faults_) {
    if (fault.side != side) continue;
    const bool strikes =
        fault.kind == Fault_Kind::kFail_From_Here ? call >= fault.call : call == fault.call;
    if (!strikes) continue;
    switch (fault.kind) {
      case Fault_Kind::kKill:
        killed_ = true;
        // Throwing out of a destructor while another exception unwinds would end the real test
        // process through std::terminate. killed_ is already set here, so later calls fail either
        // way.
        if (std::uncaught_exceptions() > 0) return Decision{Verdict::kFail, EIO};
        throw Simulated_Kill();
      case Fault_Kind::kShort:
        return Decision{Verdict::kShort, fault.error};
      default:
        return Decision{Verdict::kFail, fault.error};
    }
  }
  return Decision{};
}

Path_Status Memory_File_System::Status_Of(const Node& node) {
  Path_Status status;
  status.kind = node.kind;
  status.size = node.kind == Path_Kind::kDirectory ? 0 : node.bytes.size();
  status.modified_ns = node.modified;
  status.identity = File_Identity{kMemory_Device, node.inode};
  // Only a regular file can count as readable here, so a directory or a block device reports false
  // even when its access would let it be opened.
  status.readable = node.kind == Path_Kind::kRegular && node.access.readable;
  return status;
}

// The caller enters the node into the map. Inode numbers are never handed out twice, so a file
// recreated at an old path has a new identity.
Memory_File_System::Node_Pointer Memory_File_System::Make_Node(Path_Kind kind,
                                                               Memory_Access access) {
  Node_Pointer node = std::make_shared<Node>();
  node->kind = kind;
  node->access = access;
  node->inode = next_inode_++;
  Touch(*node);
  return node;
}

// Find and Check_Parent call each other up the path: finding "a/b/c" first checks "a/b", which
// means finding it and so checking "a". The walk ends at the top, and the outermost obstacle
// supplies the error.
Memory_File_System::Node_Pointer Memory_File_System::Find(const std::string& normal,
                                                          int* error) const {
  *error = Check_Parent(normal, false);
  if (*error != 0) return nullptr;
  const auto found = nodes_.find(normal);
  if (found == nodes_.end()) {
    *error = ENOENT;
    return nullptr;
  }
  return found->second;
}

int Memory_File_System::Check_Parent(const std::string& normal, bool adding) const {
  const std::string parent = Parent_Of(normal);
  if (Is_Top(parent)) return 0;
  int error;
  const Node_Pointer directory = Find(parent, &error);
  if (directory == nullptr) return error;
  if (directory->kind != Path_Kind::kDirectory) return ENOTDIR;
  // Write access matters only for the directory that directly holds the new or removed name; those
  // further up are checked by Find with adding false, and need only be searchable.
  if (!directory->access.readable || (adding && !directory->access.writable)) return EACCES;
  return 0;
}

int Memory_File_System::Find_File_To_Move(const std::string& normal, Node_Pointer* node) const {
  int error;
  *node = Find(normal, &error);
  if (*node == nullptr) return error;
  // Only files: a directory would have to take its whole subtree along.
  if ((*node)->kind == Path_Kind::kDirectory) return EISDIR;
  // Taking a name away changes the directory, so the directory must be writable; the file's own
  // write access is not consulted.
  return Check_Parent(normal, true);
}

Io_Status Memory_File_System::Open(const std::string& path, Open_Mode mode,
                                   std::unique_ptr<File>* file) {
  file->reset();
  const bool creating = mode == Open_Mode::kCreate_Write || mode == Open_Mode::kCreate_New;
  const bool reading = !creating;
  const bool uncached = mode == Open_Mode::kRead_Uncached;
  // kRead_Write both reads and writes, while the two creating modes write only, so Read_At on
  // their files gives EBADF.
  const bool writing = mode != Open_Mode::kRead && !uncached;
  const Decision decision = Next_Call(writing ? Call_Side::kWrite : Call_Side::kRead);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  const std::string normal = Normal_Path(path);
  int error;
  Node_Pointer node = Find(normal, &error);
  // Comes before the directory test below, so kCreate_New on a directory gives EEXIST where
  // kCreate_Write gives EISDIR.
  if (node != nullptr && mode == Open_Mode::kCreate_New) return Io_Status{EEXIST};
  if (node == nullptr) {
    if (!creating || error != ENOENT) return Io_Status{error};
    // ENOENT from Find may mean the file or a directory above it. This second check tells them
    // apart: "none/new" fails here when "none" is missing, and a directory that is not writable
    // gives EACCES.
    error = Check_Parent(normal, true);
    if (error != 0) return Io_Status{error};
    node = Make_Node(Path_Kind::kRegular, {});
    nodes_[normal] = node;
  } else {
    if (writing && node->kind == Path_Kind::kDirectory) return Io_Status{EISDIR};
    if ((reading && !node->access.readable) || (writing && !node->access.writable)) {
      return Io_Status{EACCES};
    }
    // Empties the node in place, so its identity and links survive and files already open on it
    // see it empty. A block device keeps its contents.
    if (mode == Open_Mode::kCreate_Write && node->kind == Path_Kind::kRegular) {
      node->bytes.clear();
      Touch(*node);
    }
  }
  *file = std::make_unique<Memory_File>(*this, node, reading, writing, uncached);
  return Io_Status{};
}

Path_Status Memory_File_System::Get_Status(const std::string& path) {
  Path_Status status;
  const Decision decision = Next_Call(Call_Side::kRead);
  if (decision.verdict != Verdict::kGo) {
    status.error = decision.error;
    return status;
  }
  int error;
  const Node_Pointer node = Find(Normal_Path(path), &error);
  if (node == nullptr) {
    status.error = error;
    return status;
  }
  return Status_Of(*node);
}

Io_Status Memory_File_System::Make_Directory(const std::string& path) {
  const Decision decision = Next_Call(Call_Side::kWrite);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  const std::string normal = Normal_Path(path);
  int error;
  if (Find(normal, &error) != nullptr) return Io_Status{EEXIST};
  if (error != ENOENT) return Io_Status{error};
  error = Check_Parent(normal, true);
  if (error != 0) return Io_Status{error};
  nodes_[normal] = Make_Node(Path_Kind::kDirectory, {});
  return Io_Status{};
}

Io_Status Memory_File_System::Remove(const std::string& path) {
  const Decision decision = Next_Call(Call_Side::kWrite);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  const std::string normal = Normal_Path(path);
  Node_Pointer node;
  const int error = Find_File_To_Move(normal, &node);
  if (error != 0) return Io_Status{error};
  nodes_.erase(normal);
  return Io_Status{};
}

Io_Status Memory_File_System::Rename(const std::string& from, const std::string& to) {
  const Decision decision = Next_Call(Call_Side::kWrite);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  const std::string old_name = Normal_Path(from);
  const std::string new_name = Normal_Path(to);
  Node_Pointer node;
  int error = Find_File_To_Move(old_name, &node);
  if (error == 0) error = Check_Parent(new_name, true);
  if (error != 0) return Io_Status{error};
  // The new name's directory has passed its check by now, so a null result just means that the
  // name is free, and the error is not needed.
  const Node_Pointer replaced = Find(new_name, &error);
  if (replaced != nullptr && replaced->kind == Path_Kind::kDirectory) return Io_Status{EISDIR};
  // Erasing first matters when both names are equal: in the other order the entry just stored
  // would be erased. The local pointer keeps the node alive in between.
  nodes_.erase(old_name);
  nodes_[new_name] = node;
  return Io_Status{};
}

Io_Status Memory_File_System::List_Directory(const std::string& directory,
                                             std::vector<std::string>* names) {
  names->clear();
  const Decision decision = Next_Call(Call_Side::kRead);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  const std::string normal = Normal_Path(directory);
  // The top need not have a node of its own, so Find could report ENOENT for it.
  if (!normal.empty() && normal != "/") {
    int error;
    const Node_Pointer node = Find(normal, &error);
    if (node == nullptr) return Io_Status{error};
    if (node->kind != Path_Kind::kDirectory) return Io_Status{ENOTDIR};
  }
  for (const auto& [path, node] : nodes_) {
    // Only direct children match: listing "discs" gives "sub" but not "discs/sub/deep.ssd". The
    // first test keeps "/" from listing itself, being its own parent.
    if (path != normal && Parent_Of(path) == normal) {
      // For a name without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole name
      // is taken.
      names->push_back(path.substr(path.rfind('/') + 1));
    }
  }
  return Io_Status{};
}

Io_Status Memory_File_System::Sync_Directory(const std::string& directory) {
  const Decision decision = Next_Call(Call_Side::kWrite);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  const std::string normal = Normal_Path(directory);
  if (normal.empty() || normal == "/") return Io_Status{};  // the top is always there
  int error;
  const Node_Pointer node = Find(normal, &error);
  if (node == nullptr) return Io_Status{error};
  return node->kind == Path_Kind::kDirectory ? Io_Status{} : Io_Status{ENOTDIR};
}

Io_Status Memory_File_System::Lock(const std::string& path, std::unique_ptr<File_Lock>* lock) {
  lock->reset();
  const Decision decision = Next_Call(Call_Side::kRead);
  if (decision.verdict != Verdict::kGo) return Io_Status{decision.error};
  int error;
  const Node_Pointer node = Find(Normal_Path(path), &error);
  if (node == nullptr) return Io_Status{error};
  if (!node->access.readable) return Io_Status{EACCES};
  // Fails at once instead of waiting for the holder. The hold ends when the returned File_Lock is
  // destroyed.
  if (node->locked) return Io_Status{EWOULDBLOCK};
  *lock = std::make_unique<Memory_Lock>(node);
  return Io_Status{};
}
