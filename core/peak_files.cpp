/*
 * Reads observed-peak files in several layouts and writes two of them. Each reader gathers its
 * peaks in a PeakBuffer, which refuses bad or surplus values, and hands it to commit_peaks, the
 * one place here where peaks enter the model. Header fields wait in locals and are assigned after
 * that call, so a Refusal thrown while parsing reaches run_reader before the peaks are touched.
 * The window and, for the binary formats, the wavelengths are reset first.
 */
#include "core/peak_files.h"

#include <algorithm>
#include <vector>

#include "core/byte_reader.h"
#include "core/data_files.h"
#include "core/erase_data.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

// Peaks as read, before the common end scales them.
struct PeakBuffer {
  std::vector<reel> theta2;
  std::vector<reel> raw;
  bool intensities = true;

  void add(reel t, reel i) {
    if (!all_finite({t, i})) throw Refusal{kInvalidValueInFile};
    if (theta2.size() >= static_cast<std::size_t>(kMaxPics)) throw Refusal{kTooManyPeaks};
    theta2.push_back(t);
    raw.push_back(i);
  }
};

void clear_window(Model& m) {
  m.pics_2theta_debut = 0;
  m.pics_2theta_fin = 0;
}

void clear_wavelengths(Model& m) {
  efface_entete_pics(m);
  m.pics_ratio = 0;
}

// A header count checked against the capacity before any record is read.
int32_t checked_count(int64_t n) {
  // The test is made on the 64-bit value, so narrowing to 32 bits cannot turn a huge count into a
  // small one. A negative count becomes 0 and ends as a file without peaks.
  if (n > kMaxPics) throw Refusal{kTooManyPeaks};
  return n < 0 ? 0 : static_cast<int32_t>(n);
}

// Common end: scales the intensities to 100, sets the window and fills the list.
// A file without peaks empties the list and is refused.
void commit_peaks(Model& m, const PeakBuffer& b, bool text_file, bool keeps_running_max) {
  const int n = static_cast<int>(b.theta2.size());
  if (n == 0) {
    m.nb_pics = 0;
    throw Refusal{kNoPeakInFile};
  }
  // These defaults stand when intensities are absent or none is above 0, which also avoids a
  // division by 0.
  reel imax = 100;
  std::vector<reel> aire(b.theta2.size(), 100.0);
  if (b.intensities) {
    reel running = 0;
    // Intensities 50 and 200 give imax 200 and scale 0.5, so the peaks get 25 and 100; the raw
    // maximum stays in pics_imax.
    for (reel v : b.raw) running = std::max(running, v);
    if (running > 0) {
      imax = running;
      const reel scale = 100 / imax;
      for (std::size_t i = 0; i < aire.size(); ++i) aire[i] = b.raw[i] * scale;
    }
  }
  for (int i = 1; i <= n; ++i) {
    m.pic_2theta[i] = b.theta2[static_cast<std::size_t>(i - 1)];
    m.pic_2theta_lu[i] = b.theta2[static_cast<std::size_t>(i - 1)];
    m.pic_aire[i] = aire[static_cast<std::size_t>(i - 1)];
  }
  m.nb_pics = n;
  m.pics_imax = imax;
  // read_dif alone passes true, so intensite_max keeps its former value after a DIF file.
  if (!keeps_running_max) m.intensite_max = static_cast<single>(imax);
  // Taken from the first and last peaks in file order, so the window covers the list when the file
  // runs in ascending angle.
  m.pics_2theta_debut = b.theta2.front() - m.tol_angle;
  m.pics_2theta_fin = b.theta2.back() + m.tol_angle;
  if (text_file && m.pics_2theta_fin >= 180) m.pics_2theta_fin = 179;
}

// A text field converted without a check: 0 when it is not a number.
reel unchecked_real(const std::string& field) {
  double v = 0;
  return val_real(trim(field), v) == 0 ? v : 0.0;
}

void read_dif(Model& m, const std::string& bytes) {
  clear_window(m);
  clear_wavelengths(m);
  ByteReader r(bytes);
  const std::string magic = trim_right(r.bytes(0, 4));
  PeakBuffer b;
  std::string sample, anode;
  reel l1 = 0, l2 = 0, ratio = 0, lambda = 0;
  if (magic == "DIF2") {
    r.require(0, 282);
    sample = r.text(8, 32);
    anode = r.text(188, 2);
    l1 = r.f32(190);
    l2 = r.f32(194);
    ratio = r.f32(198);
    const int16_t h = r.i16(256);
    const int32_t n = checked_count(r.i16(262));
    // Records start h bytes after offset 256, with 96 as the least h: 96 gives 352 and 120 gives
    // 376. A negative h falls under the same minimum.
    const uint64_t start = h <= 96 ? 352 : 256 + static_cast<uint64_t>(h);
    r.require(start, 16 * static_cast<uint64_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      const uint64_t at = start + 16 * static_cast<uint64_t>(i);
      b.add(r.f32(at), r.f32(at + 4));
    }
  } else if (magic == "DIF1") {
    r.require(0, 972);
    sample = r.text(326, 60);
    anode = r.text(608, 2);
    l1 = r.f64(624);
    l2 = r.f64(632);
    ratio = r.f64(648);
    const int32_t n = checked_count(r.i32(720));
    lambda = r.f64(960);
    const int32_t e = r.i32(968);
    // The records may lie e bytes beyond offset 1016; a negative e counts as none, since
    // converting it to unsigned would give a huge offset.
    const uint64_t start = 1016 + static_cast<uint64_t>(e > 0 ? e : 0);
    r.require(start, 24 * static_cast<uint64_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      const uint64_t at = start + 24 * static_cast<uint64_t>(i);
      b.add(r.f64(at), r.f32(at + 8));
    }
  } else {
    throw Refusal{"Unknown file type!"};
  }
  if (!all_finite({l1, l2, ratio, lambda})) throw Refusal{kInvalidValueInFile};
  // commit_peaks may still refuse an empty file, so the header values follow it. lambda is still 0
  // for DIF2, whose branch reads none.
  commit_peaks(m, b, false, true);
  m.echantillon_pics = sample;
  m.pics_anode = anode;
  m.pics_lambda = lambda;
  m.pics_lambda1 = l1;
  m.pics_lambda2 = l2;
  m.pics_ratio = ratio;
}

void read_xfit(Model& m, const std::string& bytes) {
  clear_window(m);
  const std::vector<std::string> lines = split_text_lines(bytes);
  std::size_t h = !lines.empty() && trim(lines[0]).empty() ? 1 : 0;
  const std::string header = h < lines.size() ? trim(lines[h]) : std::string();
  const std::size_t th2 = header.find("Th2");
  const std::size_t code = header.find("Code");
  // Th2 without Code, or placed after it, marks the layout with positions only; the columns read
  // below depend on this choice.
  const bool positions_only = th2 != std::string::npos && (code == std::string::npos || th2 > code);
  PeakBuffer b;
  b.intensities = !positions_only;
  for (std::size_t i = h + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (trim(line).empty()) continue;
    if (positions_only) {
      const std::string field = trim(copy_chars(line, 42, 14));
      double t = 0;
      if (field.empty() || val_real(field, t) != 0) throw Refusal{"Error in the .txt file"};
      b.add(t, 100);
    } else {
      const reel t = unchecked_real(copy_chars(line, 23, 8));
      const reel intensity = unchecked_real(copy_chars(line, 57, 10));
      // An unreadable intensity also arrives here as 0, so such a row is skipped rather than
      // refused.
      if (intensity == 0) continue;
      b.add(t, intensity);
    }
  }
  commit_peaks(m, b, true, false);
}

void read_colonne(Model& m, const std::string& bytes) {
  clear_window(m);
  TextReader r = TextReader::from_bytes(bytes);
  PeakBuffer b;
  b.intensities = false;
  while (!r.eof()) {
    const double v = r.read_real();
    if (r.at_end()) break;
    r.next_line();
    // Only the first number of a line counts, and a line whose number is 0 adds no peak.
    if (v != 0) b.add(v, 100);
  }
  commit_peaks(m, b, true, false);
}

void read_winfit(Model& m, const std::string& bytes) {
  clear_window(m);
  const std::vector<std::string> lines = split_text_lines(bytes);
  const std::string first = lines.empty() ? std::string() : lines[0];
  if (first.find("Sample") == std::string::npos || first.find("Position") == std::string::npos)
    throw Refusal{"It seems not a WINFIT file!"};
  PeakBuffer b;
  std::string sample;
  bool named = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string s = trim(lines[i]);
    if (s.empty()) continue;
    // Tabs become blanks so that the first blank ends the sample name whichever separator the row
    // uses.
    std::replace(s.begin(), s.end(), '\t', ' ');
    const std::size_t blank = s.find(' ');
    // Overwritten at each row, so the last row's name is the one stored.
    sample = s.substr(0, blank);
    named = true;
    const std::string rest = blank == std::string::npos ? std::string() : s.substr(blank + 1);
    ValeursLigne v;
    int32_t count = 0, code = 0;
    decoupe_ligne(rest, v, count, code);
    if (code != 0 || count < 1) throw Refusal{"decode error"};
    b.add(v[1], v[5]);
  }
  commit_peaks(m, b, true, false);
  if (named) m.echantillon_pics = sample;
}

void read_philips_di(Model& m, const std::string& bytes) {
  clear_window(m);
  clear_wavelengths(m);
  ByteReader r(bytes);
  r.require(0, 250);
  const std::string anode = anode_philips(r.u8(85));
  const reel l1 = r.f64(94), l2 = r.f64(102), ratio = r.f64(110);
  const uint16_t w = r.u16(122);
  const std::string sample = r.text(146, 20);
  const uint64_t rest = r.size() - 250;
  if (rest % 12 != 0) throw_read_beyond_end();
  // The count comes from the file size. Capping it at one above the limit keeps the excess visible
  // to checked_count: with a limit of 500, 600 records become 501, which is still refused.
  const int32_t n = checked_count(static_cast<int64_t>(std::min<uint64_t>(rest / 12, kMaxPics + 1)));
  PeakBuffer b;
  for (int32_t i = 0; i < n; ++i) {
    const uint64_t at = 250 + 12 * static_cast<uint64_t>(i);
    // The angle is an integer in steps of 0.005: 6000 gives 30.
    b.add(r.i16(at) * 0.005, r.i16(at + 4));
  }
  if (!all_finite({l1, l2, ratio})) throw Refusal{kInvalidValueInFile};
  commit_peaks(m, b, false, false);
  m.echantillon_pics = sample;
  m.pics_anode = anode;
  m.pics_lambda1 = l1;
  m.pics_lambda2 = l2;
  m.pics_ratio = ratio;
  // w packs three numbers in 16 bits, the lowest five, the next four and the top seven: 50799
  // gives 15, 3 and 99.
  m.titre_maille = "Date: " + std::to_string(w % 32) + "/" + std::to_string((w / 32) % 16) + "/" +
                   std::to_string(w / 512) + "/";
}

void read_crysfire_cdt(Model& m, const std::string& bytes) {
  static constexpr const char* kBadFile = "Error in the .cdt file";
  clear_window(m);
  const std::vector<std::string> lines = split_text_lines(bytes);
  // Line i (0-based); past the end is a range error, never a read.
  auto line = [&lines](std::size_t i) -> const std::string& {
    if (i >= lines.size()) throw_range_error();
    return lines[i];
  };
  if (lines.size() < 4) throw Refusal{kBadFile};
  // The values wanted lie between the first comma and the next comma followed by a quote. From
  // abc,12,0,0,0,0,1.5,1,"t" the text left is 12 0 0 0 0 1.5 1, so n is 12, lambda is 1.5 and the
  // flag is set.
  std::string header = line(3);
  std::size_t p = header.find(',');
  if (p != std::string::npos) header.erase(0, p + 1);
  p = header.find(",\"");
  if (p != std::string::npos) header.erase(p);
  header = trim(header);
  std::replace(header.begin(), header.end(), ',', ' ');
  ValeursLigne hv;
  int32_t count = 0, code = 0;
  decoupe_ligne(header, hv, count, code);
  // Tested as a real, before rounding, so a value too large for an integer is refused instead of
  // converted.
  if (hv[1] > kMaxPics + 0.5) throw Refusal{kTooManyPeaks};
  const int32_t n = hv[1] < 0.5 ? 0 : round_half_even(hv[1]);
  const reel lambda = hv[6];
  const bool flag = hv[7] != 0;
  if (lines.size() < 4 + static_cast<std::size_t>(n)) throw Refusal{kBadFile};
  PeakBuffer b;
  for (int32_t k = 0; k < n; ++k) {
    ValeursLigne v;
    decoupe_ligne(line(4 + static_cast<std::size_t>(k)), v, count, code);
    // With the flag set the intensity is the first value and five suffice; otherwise it is the
    // sixth.
    if (count < (flag ? 5 : 6)) throw Refusal{kBadFile};
    b.add(v[5], flag ? v[1] : v[6]);
  }
  commit_peaks(m, b, true, false);
  m.pics_lambda = lambda;
  m.pics_lambda1 = 0;
  m.pics_lambda2 = 0;
}

}  // namespace

bool lit_fichier_dif(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_dif(m, bytes); });
}
// The file is read as an argument, before run_reader is entered, so a failure to open it passes to
// the caller and not through run_reader. The other overloads without bytes work the same way.
bool lit_fichier_dif(Model& m, Ports& io) { return lit_fichier_dif(m, io, read_file_bytes(m.fichier_pics)); }

bool lit_fichier_xfit(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_xfit(m, bytes); });
}
bool lit_fichier_xfit(Model& m, Ports& io) { return lit_fichier_xfit(m, io, read_file_bytes(m.fichier_pics)); }

bool lit_fichier_colonne(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_colonne(m, bytes); });
}
bool lit_fichier_colonne(Model& m, Ports& io) {
  return lit_fichier_colonne(m, io, read_file_bytes(m.fichier_pics));
}

bool lit_fichier_winfit(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_winfit(m, bytes); });
}
bool lit_fichier_winfit(Model& m, Ports& io) { return lit_fichier_winfit(m, io, read_file_bytes(m.fichier_pics)); }

bool lit_fichier_philips_di(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_philips_di(m, bytes); });
}
bool lit_fichier_philips_di(Model& m, Ports& io) {
  return lit_fichier_philips_di(m, io, read_file_bytes(m.fichier_pics));
}

bool lit_fichier_crysfire_cdt(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_crysfire_cdt(m, bytes); });
}
bool lit_fichier_crysfire_cdt(Model& m, Ports& io) {
  return lit_fichier_crysfire_cdt(m, io, read_file_bytes(m.fichier_pics));
}

bool pics_a_sauver(const Model& m, Ports& io) {
  if (m.nb_pics > 0) return true;
  message_erreur(io, "No measured reflection angles!");
  return false;
}

bool ecrit_fichier_dif(const Model& m, Ports& io, const std::string& path) {
  if (!pics_a_sauver(m, io)) return false;
  // The widths place each field where read_dif looks for it: wavelengths from 190, 96 at 256, the
  // count at 262 and the first 16-byte record at 352. Changing one width shifts all that follows.
  ByteWriter w;
  w.text("DIF2", 4);
  w.i16(1);
  w.blanks(184);
  w.f32(static_cast<float>(m.lambda));
  w.f32(static_cast<float>(m.lambda));
  w.f32(1.0f);
  w.blanks(54);
  w.i16(96);
  w.blanks(4);
  w.i16(static_cast<int16_t>(m.nb_pics));
  w.blanks(10);
  w.f32(0.0f);
  w.f32(static_cast<float>(m.theta2_min));
  w.blanks(70);
  for (int i = 1; i <= m.nb_pics; ++i) {
    w.f32(static_cast<float>(m.pic_2theta[i]));
    w.f32(static_cast<float>(m.pic_aire[i]));
    w.blanks(8);
  }
  write_file_bytes(path, w.bytes());
  io.show_information("The peak positions were saved in the file " + path);
  return true;
}

bool ecrit_fichier_colonne(const Model& m, Ports& io, const std::string& path) {
  if (!pics_a_sauver(m, io)) return false;
  TextWriter out(path);
  // Only positions are kept: read_colonne gives 100 to each peak when it reads the file back, and
  // the angles return rounded to 3 decimals.
  for (int i = 1; i <= m.nb_pics; ++i) out.write_line(format_real(m.pic_2theta[i], 8, 3));
  out.close();
  return true;
}
