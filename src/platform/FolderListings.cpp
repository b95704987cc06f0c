// Folder listings kept for the length of a batch, keyed by the folder's identity on disk so
// that every spelling of a folder's name shares one listing.
#include "platform/FolderListings.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/FileNames.h"

namespace tolmar {
namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// A folder's entries by their names with letters folded; each bucket in name order.
using Listing = std::unordered_map<std::string, std::vector<std::string>>;

struct ListingsState {
  int scopes = 0;
  std::map<FolderIdentity, Listing> kept;
  // The identity of each folder name asked about: like its listing, a folder's name is
  // taken to stand for the same folder for the length of the scope.
  std::unordered_map<std::string, FolderIdentity> identities;
};

ListingsState& State() {
  static ListingsState state;
  return state;
}

std::string Folded(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return name;
}

bool IdentityOnDisk(const std::string& directory, FolderIdentity& identity) {
  struct stat info;
  if (stat(FolderOrCurrent(directory).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return false;
  }
  identity = {info.st_dev, info.st_ino};
  return true;
}

// The identity of a folder while listings are kept (scopes > 0); a name that is no folder
// is asked about again each time.
bool IdentityOf(const std::string& directory, FolderIdentity& identity) {
  auto& identities = State().identities;
  if (const auto known = identities.find(directory); known != identities.end()) {
    identity = known->second;
    return true;
  }
  if (!IdentityOnDisk(directory, identity)) return false;
  identities.emplace(directory, identity);
  return true;
}

void Enter(Listing& listing, const std::string& name) {
  std::vector<std::string>& bucket = listing[Folded(name)];
  const auto place = std::lower_bound(bucket.begin(), bucket.end(), name, NameBefore);
  if (place == bucket.end() || *place != name) bucket.insert(place, name);
}

Listing ListFolder(const std::string& directory) {
  Listing listing;
  for (const std::string& entry : DirectoryEntries(directory)) Enter(listing, entry);
  return listing;
}

std::string FirstMatch(const std::vector<std::string>& entries, const std::string& component) {
  const std::string wanted = Folded(component);
  for (const std::string& entry : entries) {
    if (Folded(entry) == wanted) return entry;
  }
  return {};
}

// The kept listing of the folder that holds path, or null when none is kept.
Listing* KeptListingOf(const std::string& path) {
  ListingsState& state = State();
  if (state.scopes == 0) return nullptr;
  FolderIdentity identity;
  if (!IdentityOf(DirectoryPart(path), identity)) return nullptr;
  const auto found = state.kept.find(identity);
  return found == state.kept.end() ? nullptr : &found->second;
}

std::string NamePart(const std::string& path) {
  return path.substr(DirectoryPart(path).size());
}

}  // namespace

FolderListingScope::FolderListingScope() {
  ++State().scopes;
}

FolderListingScope::~FolderListingScope() {
  if (--State().scopes != 0) return;
  State().kept.clear();
  State().identities.clear();
}

std::string FindEntryIgnoringCase(const std::string& directory, const std::string& component) {
  ListingsState& state = State();
  FolderIdentity identity;
  if (state.scopes == 0 || !IdentityOf(directory, identity)) {
    return FirstMatch(DirectoryEntries(directory), component);
  }
  auto kept = state.kept.find(identity);
  if (kept == state.kept.end()) kept = state.kept.emplace(identity, ListFolder(directory)).first;
  const auto bucket = kept->second.find(Folded(component));
  return bucket == kept->second.end() || bucket->second.empty() ? std::string()
                                                                : bucket->second.front();
}

bool IsFolder(const std::string& directory) {
  FolderIdentity identity;
  if (State().scopes == 0) return IdentityOnDisk(directory, identity);
  return IdentityOf(directory, identity);
}

void NoteEntryCreated(const std::string& path) {
  if (Listing* listing = KeptListingOf(path)) Enter(*listing, NamePart(path));
}

void NoteEntryRemoved(const std::string& path) {
  Listing* listing = KeptListingOf(path);
  if (listing == nullptr) return;
  const std::string name = NamePart(path);
  const auto bucket = listing->find(Folded(name));
  if (bucket == listing->end()) return;
  auto& entries = bucket->second;
  entries.erase(std::remove(entries.begin(), entries.end(), name), entries.end());
}

}  // namespace tolmar
