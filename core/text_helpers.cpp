/*
 * Prepares text on its way in and out of the calculations: typed numbers are repaired, lines are
 * cut into values, and files are copied with uniform line ends. Parsing goes on after a bad token
 * and reports it through a result or code rather than an exception. Candidate lines are rebuilt by
 * splitting them into numbered values and printing those in fixed columns.
 */
#include "core/text_helpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"

void message_erreur(Ports& io, const std::string& text) { io.show_error(text); }
void message_attention(Ports& io, const std::string& text) { io.show_warning(text); }

void corrige_nombre(std::string& t) {
  if (t.empty()) {
    t = "0";
    return;
  }
  // Each replacement removes the pattern it found, so the loops end; "5. " becomes "5.0".
  std::size_t p;
  while ((p = t.find(" .")) != std::string::npos) t[p] = '0';
  while ((p = t.find(". ")) != std::string::npos) t[p + 1] = '0';
  while ((p = t.find("-.")) != std::string::npos) t.insert(p + 1, "0");
}

namespace {

// Removes leading blanks.
std::string drop_leading_blanks(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

}  // namespace

bool lit_trois_entiers(const std::string& text, int32_t& h, int32_t& k, int32_t& l) {
  h = k = l = 0;
  if (text.empty()) return true;
  int32_t* const out[3] = {&h, &k, &l};
  std::string t = drop_leading_blanks(text);
  bool valid = true;
  for (int i = 0; i < 3; ++i) {
    const std::size_t b = t.find(' ');
    int32_t v = 0;
    // val_int stands before valid so that it still runs after an earlier bad token.
    valid = val_int(t.substr(0, b), v) == 0 && valid;
    *out[i] = v;
    if (b == std::string::npos) return valid && i == 2;
    t = drop_leading_blanks(t.substr(b));
  }
  // Reached when a blank followed the third token: "1 2 3 " leaves t empty and passes, "1 2 3 4"
  // leaves "4" and fails.
  return valid && t.empty();
}

void decoupe_ligne(const std::string& line, ValeursLigne& values, int32_t& count, int32_t& code,
                   int32_t* first_bad) {
  std::string t = trim(line);
  for (char& c : t)
    if (c == ',') c = ' ';
  count = 0;
  code = 0;
  if (first_bad) *first_bad = 0;
  while (!t.empty() && count < 11) {
    std::size_t b = t.find(' ');
    std::string token = trim(b == std::string::npos ? t : t.substr(0, b + 1));
    ++count;
    double v = 0;
    code = val_real(token, v);
    values[count] = code == 0 ? v : 0.0;
    // With "1, x 3" the values are 1, 0 and 3; code ends at 0 because the last token is valid, and
    // only first_bad = 2 still tells of the x.
    if (code != 0 && first_bad && *first_bad == 0) *first_bad = count;
    t = b == std::string::npos ? std::string() : trim(t.substr(b + 1));
  }
}

void chaine_vers_champ(const std::string& text, std::string& field, int32_t length) {
  field.assign(128, ' ');
  std::size_t n = std::min<std::size_t>(length < 0 ? 0 : static_cast<std::size_t>(length), text.size());
  n = std::min<std::size_t>(n, 128);
  field.replace(0, n, text.substr(0, n));
}

std::string fichier_normalise(const Model& m) { return work_path(m, "dummy.tmp"); }

void normalise_fichier(const Model& m, const std::string& file_name, int32_t& ouvert) {
  ouvert = 0;
  // The user's file is read as it is: its permissions are never touched.
  std::string bytes = read_file_bytes(file_name);
  ouvert = 1;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 2);
  std::string cur;
  bool pending = false;
  for (char c : bytes) {
    // CR is dropped and CR LF is written at each LF, so sources with either line end give the same
    // copy.
    if (c == '\r') continue;
    if (c == '\n') {
      out += cur;
      out += "\r\n";
      cur.clear();
      pending = false;
    } else {
      cur.push_back(c);
      pending = true;
    }
  }
  if (pending) {
    out += cur;
    out += "\r\n";
  }
  std::string target = fichier_normalise(m);
  ote_lecture_seule(target);
  write_file_bytes(target, out);
}

void ote_lecture_seule(const std::string& file_name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file_name, ec))) return;
  fs::permissions(file_name, fs::perms::owner_write, fs::perm_options::add, ec);
}

namespace {

// 6 wide; the value itself stays within 4 characters (the importer's columns 24-27).
std::string format_v_v1_zlk(double v) {
  // 1.234 prints as "1.23"; 12.34 needs five characters with two decimals and becomes "12.3";
  // 123.4 falls through to "123".
  for (int decimals = 2; decimals > 0; --decimals)
    if (format_real(v, 0, decimals).size() <= 4) return format_real(v, 6, decimals);
  return format_real(v, 6, 0);
}

}  // namespace

void ligne_solution(std::string& line) {
  ValeursLigne v;
  int32_t count = 0, code = 0;
  decoupe_ligne(line, v, count, code);
  // v: 1 number, 2 I/I20, 3 FOM, 4 V/V1, 5-7 a b c, 8-10 angles, 11 volume.
  std::string out;
  out += format_real_as_int(v[2], 2);
  out += format_real(v[3], 8, 2);
  out += format_real(v[11], 11, 3);
  // The fields before this one take 2 + 8 + 11 = 21 columns, so it covers columns 22-27 and its
  // last four characters fall in 24-27.
  out += format_v_v1_zlk(v[4]);
  out += std::string(39, ' ');
  out += format_real(v[5], 9, 4);
  out += format_real(v[6], 9, 4);
  out += format_real(v[7], 9, 4);
  out += format_real(v[8], 8, 3);
  out += format_real(v[9], 8, 3);
  out += format_real(v[10], 8, 3);
  line = out;
}
