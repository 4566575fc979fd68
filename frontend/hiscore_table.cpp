// hiscore_table.cpp -- loading, saving, inserting and name entry.
#include "frontend/hiscore_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/crt/crt_file.h"

namespace {

const char kCursor = '_';

// Stops at 24 bytes even when no NUL is found.
size_t NameLength(const HiScoreRecord& r) { return strnlen(r.name, sizeof r.name); }

}  // namespace

HiScoreTable::HiScoreTable() : edit_row(0), max_name_length(20), editing(0), path("hiscor.dvk") {
  ResetScores();
}

HiScoreTable::~HiScoreTable() {}

bool HiScoreTable::ByScoreDesc(const HiScoreRecord& a, const HiScoreRecord& b) {
  return a.score > b.score;
}

// Stable, so equal scores keep their order, as AddScore also keeps the older one first.
void HiScoreTable::SortScores() { std::stable_sort(records.begin(), records.end(), ByScoreDesc); }

bool HiScoreTable::ResetScores() {
  for (int i = 0; i < 10; ++i) {
    HiScoreRecord r;
    memset(&r, 0, sizeof r);
    // The longest name, the one ending in 10, takes 21 characters and a NUL of the 24 bytes. It
    // goes with score 100, and number 1 with 1000.
    snprintf(r.name, sizeof r.name, "BRAVE ARCHEOLOGIST %d", 10 - i);
    r.score = 100 * (i + 1);
    records.push_back(r);
  }
  SortScores();
  return true;
}

// The old records go first, so a failure leaves only those read before it, perhaps none.
bool HiScoreTable::LoadScores() {
  records.clear();
  // Text mode folds CR LF, but a 0x1A byte inside a score must not end the
  // data: the file is the game's own and every byte of it is record data.
  CrtFile* f = crt_fopen(path, "r", CRT_KEEP_EOF_CHAR);
  if (!f) return false;
  for (int i = 0; i < 10; ++i) {
    HiScoreRecord r;
    if (crt_fread(&r, sizeof r, 1, f) != 1) {
      crt_fclose(f);
      return false;
    }
    // A name that fills all 24 bytes in the file still gets an end.
    r.name[sizeof r.name - 1] = '\0';
    records.push_back(r);
  }
  crt_fclose(f);
  return true;
}

bool HiScoreTable::SaveScores() {
  if (records.empty()) return false;
  CrtFile* f = crt_fopen(path, "w", CRT_ATOMIC);
  if (!f) return false;
  for (size_t i = 0; i < 10; ++i) {
    // Starting from zeros and copying only up to the NUL keeps leftovers of name editing out of
    // the file. Rows the table lacks are written as blank records.
    HiScoreRecord out;
    memset(&out, 0, sizeof out);
    if (i < records.size()) {
      memcpy(out.name, records[i].name, NameLength(records[i]));
      out.name[sizeof out.name - 1] = '\0';
      out.score = records[i].score;
    }
    if (crt_fwrite(&out, sizeof out, 1, f) != 1) {
      crt_fabandon(f);
      return false;
    }
  }
  return crt_fclose(f) == 0;
}

// Needs a sorted table. With the default scores, 500 passes six rows (1000 to 500) and enters at
// row 6, and 100 drops out. A score equal to the tenth is refused, and edit_row then keeps its old
// value.
void HiScoreTable::AddScore(int score) {
  if (records.size() < 10 || score <= records[9].score) return;
  int i = 0;
  while (i < 10 && records[i].score >= score) ++i;
  HiScoreRecord r;
  memset(&r, 0, sizeof r);
  r.score = score;
  records.insert(records.begin() + i, r);
  edit_row = i;
  records.pop_back();
}

// The cursor is stored in the name itself, in place of the NUL, until EndNameEntry cuts it off.
bool HiScoreTable::BeginNameEntry() {
  if (edit_row < 0 || edit_row >= static_cast<int>(records.size())) return false;
  HiScoreRecord& r = records[edit_row];
  size_t n = NameLength(r);
  if (n + 1 < sizeof r.name) {
    r.name[n] = kCursor;
    r.name[n + 1] = '\0';
  }
  editing = 1;
  return true;
}

bool HiScoreTable::EditName(int key) {
  if (edit_row < 0 || edit_row >= static_cast<int>(records.size())) return false;
  HiScoreRecord& r = records[edit_row];
  int k = key & 0xFF;
  size_t n = NameLength(r);  // the cursor is the last character
  // Backspace or Delete: "AB_" becomes "A_". A lone cursor has nothing before it to erase. Neither
  // code counts as printable below, so nothing is typed afterwards.
  if (k == 0x08 || k == 0x2E) {
    if (n <= 1) return false;
    r.name[n - 2] = kCursor;
    r.name[n - 1] = '\0';
    n -= 1;
  }
  bool printable = k == 0x20 || (k >= 0x2F && k <= 0x39) || (k >= 0x41 && k <= 0x7A);
  // The length includes the cursor, so a limit of 20 allows 19 typed characters. A key that
  // doesn't fit or isn't printable is ignored, yet the result is still true.
  if (static_cast<int>(n) < max_name_length && printable && n >= 1 && n + 1 < sizeof r.name) {
    r.name[n - 1] = static_cast<char>(k);
    r.name[n] = kCursor;
    r.name[n + 1] = '\0';
  }
  return true;
}

void HiScoreTable::EndNameEntry() {
  editing = 0;
  if (edit_row < 0 || edit_row >= static_cast<int>(records.size())) return;
  HiScoreRecord& r = records[edit_row];
  size_t n = NameLength(r);
  // Takes the last character to be the cursor, so call this once per BeginNameEntry; a second call
  // would cut off a letter.
  if (n > 0) r.name[n - 1] = '\0';
  editing = 0;
}
