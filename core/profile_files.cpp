/*
 * Reads measured diffraction profiles in several binary and text layouts, scales them into the
 * model and writes them in two formats. A reader clears the header fields, collects points in a
 * ProfileBuffer that derives positions from start and step and tracks the raw extremes, then calls
 * commit_profile. It assigns the new header values afterwards, because commit_profile refuses an
 * empty buffer; run_reader deals with the refusals. The writers first ask profil_a_sauver for at
 * least two points, which saved_step needs, and the text writer chooses its decimals so that a
 * reader can rebuild the positions.
 */
#include "core/profile_files.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/byte_reader.h"
#include "core/data_files.h"
#include "core/erase_data.h"
#include "core/loading.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

// Points as read, with the running extremes of the raw intensities.
struct ProfileBuffer {
  std::vector<single> position;
  std::vector<single> raw;  // as the running extremes hold them, so that scaling stays within 0..100
  single imax = 0;
  single imin = 1000000;

  // The starting values bound the result: imax never ends below max_start, nor imin above
  // min_start. With a start of 0, a profile wholly below 0 keeps imax at 0; the RAW1 branch starts
  // at -10000 and so finds negative maxima down to that value.
  ProfileBuffer(single max_start, single min_start) : imax(max_start), imin(min_start) {}

  void reserve(int64_t n) {
    if (n > kMaxPointsProfil) throw Refusal{kTooManyPoints};
    if (n > 0) {
      position.reserve(static_cast<std::size_t>(n));
      raw.reserve(static_cast<std::size_t>(n));
    }
  }
  // Point i (from 1) of a scan from start by step.
  void add(double start, double step, double intensity) {
    if (raw.size() >= static_cast<std::size_t>(kMaxPointsProfil)) throw Refusal{kTooManyPoints};
    // Computed from the index rather than by adding steps, so rounding does not build up: with
    // start 10 and step 0.02 the 101st point is at 12.
    const single p = static_cast<single>(start + static_cast<double>(raw.size()) * step);
    const single s = static_cast<single>(intensity);
    // A NaN fails both comparisons below, so it would enter raw without moving the extremes.
    if (!std::isfinite(p) || !std::isfinite(s) || !std::isfinite(intensity)) throw Refusal{kInvalidValueInFile};
    position.push_back(p);
    raw.push_back(s);
    if (s > imax) imax = s;
    if (s < imin) imin = s;
  }
};

int64_t point_count(int64_t n) {
  if (n > kMaxPointsProfil) throw Refusal{kTooManyPoints};
  // A negative count becomes 0, which commit_profile later refuses as a file without points.
  return n < 0 ? 0 : n;
}

void clear_header(Model& m) {
  efface_entete_profil(m);
  m.profil_ratio = 0;
  m.profil_2theta_debut = 0;
  m.profil_2theta_fin = 0;
}

// Common end: points and intensities scaled to 0..100 (a flat profile gives 0).
void commit_profile(Model& m, const ProfileBuffer& b) {
  const int n = static_cast<int>(b.raw.size());
  if (n == 0) throw Refusal{kNoPointInFile};
  const double range = static_cast<double>(b.imax) - static_cast<double>(b.imin);
  // Raw values 50, 150 and 250 give a scale of 0.5 and points at 0, 50 and 100.
  const double scale = range > 0 ? 100 / range : 0.0;
  for (int i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    m.profil_2theta[i] = b.position[k];
    m.profil_int[i] = static_cast<single>((static_cast<double>(b.raw[k]) - b.imin) * scale);
  }
  m.nb_points_profil = n;
  m.intensite_max = b.imax;
  m.intensite_min = b.imin;
  m.profil_imax = b.imax;
  m.profil_imin = b.imin;
}

// Smallest position (from 180) and largest (from 0).
void window_from_extremes(Model& m, const ProfileBuffer& b) {
  reel lo = 180, hi = 0;
  for (single p : b.position) {
    lo = std::min<reel>(lo, p);
    hi = std::max<reel>(hi, p);
  }
  m.profil_2theta_debut = lo;
  m.profil_2theta_fin = hi;
}

void read_values(ProfileBuffer& b, const ByteReader& r, uint64_t data, int64_t n, double start, double step) {
  b.reserve(n);
  // n must not be negative, as the conversion to unsigned would ask for a huge block; the callers
  // pass it through point_count.
  r.require(data, 4 * static_cast<uint64_t>(n));
  for (int64_t i = 0; i < n; ++i) b.add(start, step, r.f32(data + 4 * static_cast<uint64_t>(i)));
}

void read_bruker(Model& m, const std::string& bytes) {
  clear_header(m);
  m.echantillon_profil.clear();
  ByteReader r(bytes);
  const std::string magic = trim_right(r.bytes(0, 4));
  if (magic == "RAW2") {
    r.require(0, 276);
    const std::string sample = r.text(8, 32);
    const std::string anode = r.text(188, 2);
    const double l1 = r.f32(190), l2 = r.f32(194), ratio = r.f32(198);
    const int16_t h = r.i16(256);
    const int64_t n = point_count(r.i16(258));
    const double step = r.f32(268), start = r.f32(272);
    if (!all_finite({l1, l2, ratio, step, start})) throw Refusal{kInvalidValueInFile};
    const double lambda = finite_value(mean_wavelength(l1, l2, ratio));
    ProfileBuffer b(0, 1000000);
    // Data start h bytes after offset 256, with 60 as the least h: 60 gives 316 and 100 gives 356.
    read_values(b, r, h <= 60 ? 316 : 256 + static_cast<uint64_t>(h), n, start, step);
    commit_profile(m, b);
    window_from_extremes(m, b);
    m.echantillon_profil = sample + " (RAW2)";
    m.profil_anode = anode;
    m.profil_lambda1 = l1;
    m.profil_lambda2 = l2;
    m.profil_ratio = ratio;
    m.profil_lambda = lambda;
  } else if (magic == "RAW") {
    r.require(0, 156);
    const int64_t n = point_count(r.i32(4));
    const double step = r.f32(12);
    const int32_t mode = r.i32(16);
    double start = r.f32(24);
    const std::string sample = r.text(40, 32);
    const double l1 = r.f32(72), l2 = r.f32(76);
    if (!all_finite({l1, l2, step, start})) throw Refusal{kInvalidValueInFile};
    // In this mode the positions move to the middle of the step: start 10 with step 0.02 becomes
    // 10.01.
    if (mode == 2048) start += step / 2;
    finite_value(start);
    ProfileBuffer b(0, 1000000);
    read_values(b, r, 156, n, start, step);
    commit_profile(m, b);
    window_from_extremes(m, b);
    m.echantillon_profil = sample + " (RAW)";
    m.profil_anode = "?";
    m.profil_lambda1 = l1;
    m.profil_lambda2 = l2;
    // Weighted mean with a ratio of 0.5, the same as (l1 + l2 / 2) / 1.5: 1.5 and 1.8 give 1.6.
    // Without l2, l1 stands alone.
    m.profil_lambda = l2 > 0 ? (l1 + 0.5 * l2) * 2 / 3 : l1;
  } else if (magic == "RAW1") {
    r.require(0, 972);
    const std::string sample = r.text(326, 60);
    const std::string anode = r.text(608, 2);
    const double lambda = r.f64(616), l1 = r.f64(624), l2 = r.f64(632);
    const int32_t count = r.i32(716);
    double start = r.f64(728);
    const int32_t mode = r.i32(880);
    const double step = r.f64(888);
    const int32_t e = r.i32(968);
    if (!all_finite({lambda, l1, l2, step, start})) throw Refusal{kInvalidValueInFile};
    if (mode == 1) start += step / 2;
    finite_value(start);
    const uint64_t data = 1016 + static_cast<uint64_t>(e > 0 ? e : 0);
    int64_t n = count;
    if (count <= 0) {  // no count: every value up to the end of the file
      // Checking that data lies within the file keeps the unsigned subtraction below from
      // wrapping. The count is then capped at one above the limit, so a longer file still fails in
      // point_count.
      r.require(data, 0);
      const uint64_t rest = r.size() - data;
      if (rest % 4 != 0) throw_read_beyond_end();
      n = static_cast<int64_t>(std::min<uint64_t>(rest / 4, kMaxPointsProfil + 1));
    }
    ProfileBuffer b(-10000, 1000000);
    read_values(b, r, data, point_count(n), start, step);
    commit_profile(m, b);
    m.profil_2theta_debut = b.position.front();
    m.profil_2theta_fin = b.position.back();
    m.echantillon_profil = sample + " (RAW1)";
    m.profil_anode = anode;
    m.profil_lambda = lambda;
    m.profil_lambda1 = l1;
    m.profil_lambda2 = l2;
  } else {
    throw Refusal{"Unknown file type"};
  }
}

// Character position (from 1) of a byte offset found in text.
std::size_t char_pos(const std::string& text, std::size_t byte_offset) {
  // find counts bytes while copy_chars counts characters; the two part once a character takes
  // several bytes, so offsets are converted before use.
  return char_count(std::string_view(text).substr(0, byte_offset)) + 1;
}

void read_rietveld(Model& m, const std::string& bytes) {
  clear_header(m);
  TextReader r = TextReader::from_bytes(bytes);
  const std::string line1 = r.read_line();
  bool has_sample = false;
  std::string sample;
  double l1 = 0, l2 = 0, ratio = 0;
  // Both branches consume four lines in total, the first included, so the scan values are read
  // from the fifth.
  if (line1.empty()) {
    for (int i = 0; i < 3; ++i) r.read_line();
  } else {
    has_sample = true;
    const std::size_t p = line1.find("SampleIdent");
    const std::size_t q = line1.find("DataFileName");
    if (p != std::string::npos && q != std::string::npos) {
      // The 12 skips the 11 letters of SampleIdent and one separator. For "SampleIdent abc
      // DataFileName" first is 13 and end is 17, so 3 characters are copied. The test below keeps
      // the unsigned length at 1 or more.
      const std::size_t first = char_pos(line1, p) + 12, end = char_pos(line1, q);  // sample ends at end - 2
      if (end >= first + 2) sample = trim(copy_chars(line1, first, end - 1 - first));
    }
    r.read_line();
    std::string rest = r.read_line();
    double* targets[] = {&l1, &l2, &ratio};
    const char* keys[] = {"Alpha1", "Alpha2", "Ratio"};
    // Each key found is cut off with what precedes it, so the keys must come in this order. One
    // that is missing keeps its 0 and leaves rest intact for the next.
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = rest.find(keys[k]);
      if (at == std::string::npos) continue;
      rest.erase(0, std::min(rest.size(), at + std::char_traits<char>::length(keys[k]) + 1));
      rest = trim(rest);
      double v = 0;
      *targets[k] = val_real(rest.substr(0, rest.find(' ')), v) == 0 ? v : 0.0;
    }
    r.read_line();
  }
  const double start = r.read_real();
  const double step = r.read_real();
  const double end = r.read_real();
  r.next_line();
  if (!all_finite({start, step, end})) throw Refusal{kInvalidValueInFile};
  const double lambda = finite_value(mean_wavelength(l1, l2, ratio));
  ProfileBuffer b(0, 1000000);
  while (!r.eof()) {
    ValeursLigne v;
    int32_t count = 0, code = 0;
    decoupe_ligne(r.read_line(), v, count, code);
    if (code != 0) throw Refusal{"Read error!"};
    // Positions follow the running number of values, not the line breaks; end serves only for the
    // window.
    for (int j = 1; j <= count; ++j) b.add(start, step, v[j]);
  }
  commit_profile(m, b);
  m.profil_2theta_debut = start;
  m.profil_2theta_fin = end;
  if (has_sample) m.echantillon_profil = sample;
  m.profil_lambda1 = l1;
  m.profil_lambda2 = l2;
  m.profil_ratio = ratio;
  m.profil_lambda = lambda;
}

void read_cpi(Model& m, const std::string& bytes) {
  clear_header(m);
  TextReader r = TextReader::from_bytes(bytes);
  // Fields are taken by line, in the order ecrit_profil_cpi writes them: title, start, end, step,
  // anode, wavelength, two ignored lines, sample, a marker, then the intensities. Dropping one
  // read would shift all the later fields.
  r.read_line();
  const double start = r.read_real();
  r.next_line();
  const double end = r.read_real();
  r.next_line();
  const double step = r.read_real();
  r.next_line();
  const std::string anode = copy_chars(r.read_line(), 1, 2);
  const double lambda = r.read_real();
  r.next_line();
  r.read_line();
  r.read_line();
  std::string sample = r.read_line();
  static constexpr std::string_view kLabel = "SampleIdent ";
  if (sample.compare(0, kLabel.size(), kLabel) == 0) sample.erase(0, kLabel.size());
  sample = trim(sample);
  r.read_line();
  if (!all_finite({start, end, step, lambda})) throw Refusal{kInvalidValueInFile};
  ProfileBuffer b(0, 100000);
  for (;;) {
    const double v = r.read_real();
    if (r.at_end()) break;
    b.add(start, step, v);
  }
  commit_profile(m, b);
  m.profil_2theta_debut = start;
  m.profil_2theta_fin = end;
  m.profil_anode = anode;
  m.profil_lambda = lambda;
  m.echantillon_profil = sample;
  // With no peaks and no calculated lines present, the anode's tabulated lines replace the
  // wavelengths. clear_header has set the ratio to 0, so it becomes 0.5 for a known anode.
  if (m.nb_pics == 0 && m.nb_raies_calc == 0) pose_raies_anode_profil(m, anode);
}

void read_philips_rd(Model& m, const std::string& bytes) {
  clear_header(m);
  ByteReader r(bytes);
  if (r.bytes(2, 2) != "RD") throw Refusal{"It seems not to be a .RD Philips file"};
  // The version letters decide where the intensities begin; the header fields lie at the same
  // offsets in both cases.
  const uint64_t data = r.bytes(0, 2) == "V5" ? 810 : 250;
  r.require(0, 238);
  const std::string anode = anode_philips(r.u8(85));
  const double l1 = r.f64(94), l2 = r.f64(102), ratio = r.f64(110);
  const bool half_step = r.u8(120) != 0;
  const std::string sample = r.text(146, 20);
  const double step = r.f64(214);
  double start = r.f64(222);
  const double end = r.f64(230);
  if (!all_finite({l1, l2, ratio, step, start, end})) throw Refusal{kInvalidValueInFile};
  if (half_step) start += step / 2;
  finite_value(start);
  const double lambda = finite_value(mean_wavelength(l1, l2, ratio));
  r.require(data, 0);
  const uint64_t rest = r.size() - data;
  if (rest % 2 != 0) throw_read_beyond_end();
  ProfileBuffer b(0, 1000000);
  const int64_t n = point_count(static_cast<int64_t>(std::min<uint64_t>(rest / 2, kMaxPointsProfil + 1)));
  b.reserve(n);
  for (int64_t i = 0; i < n; ++i) {
    // The file holds ten times the square root of the intensity: 200 gives 20, then 400.
    const double w = 0.1 * r.i16(data + 2 * static_cast<uint64_t>(i));
    b.add(start, step, w * w);
  }
  commit_profile(m, b);
  m.profil_2theta_debut = start;
  m.profil_2theta_fin = end;
  m.echantillon_profil = sample;
  m.profil_anode = anode;
  m.profil_lambda1 = l1;
  m.profil_lambda2 = l2;
  m.profil_ratio = ratio;
  m.profil_lambda = lambda;
}

// Step of a saved profile of at least two points.
double saved_step(const Model& m) {
  const int n = m.nb_points_profil;
  // Mean step from the end points. The n points enclose n - 1 intervals, so a single point would
  // divide by zero; 101 points from 10 to 12 give 0.02.
  return (static_cast<double>(m.profil_2theta[n]) - m.profil_2theta[1]) / (n - 1);
}

double parsed(const std::string& text) {
  double v = 0;
  val_real(text, v);
  return v;
}

// The fewest decimals from `from` to `to` for which ok(decimals) holds; `to` when none does.
template <typename Ok>
int fewest_decimals(int from, int to, Ok ok) {
  int d = from;
  while (d < to && !ok(d)) ++d;
  return d;
}

// A 4-byte angle written with the digits that give it back.
std::string angle_text(single angle) {
  // Decimals are added until parsing the text gives the same single: 20.02 needs 3, 10.0125 needs
  // 4.
  const int d =
      fewest_decimals(3, 9, [&](int n) { return static_cast<single>(parsed(format_real(angle, 0, n))) == angle; });
  return format_real(angle, 7, d);
}

// The step written with the digits with which start + (i - 1) * step gives
// back every point within one unit in the last place.
std::string step_text(const Model& m, double start, double step) {
  // An error in the step grows with the index: 0.0131 written as 0.013 is 0.1 off at point 1001.
  // Each trial therefore rebuilds the scan and stops at the first point that misses.
  const int d = fewest_decimals(3, 15, [&](int n) {
    const double written = parsed(format_real(step, 0, n));
    for (int i = 1; i <= m.nb_points_profil; ++i) {
      const single p = m.profil_2theta[i];
      const double back = static_cast<single>(start + (i - 1) * written);
      if (std::fabs(back - p) > std::nextafter(std::fabs(p), INFINITY) - std::fabs(p)) return false;
    }
    return true;
  });
  return format_real(step, 7, d);
}

struct SavedLines {
  float lambda1, lambda2, ratio;
};

// Kα1, Kα2 and a ratio whose mean (Kα1 + ratio × Kα2) / (1 + ratio) is the
// profile's wavelength; Kα1 := the wavelength and ratio 0 where there is none.
SavedLines saved_lines(const Model& m) {
  const float l1 = static_cast<float>(m.profil_lambda1), l2 = static_cast<float>(m.profil_lambda2);
  if (l2 != 0) {
    const double r = (m.profil_lambda - l1) / (l2 - m.profil_lambda);
    if (std::isfinite(r) && r >= 0) return {l1, l2, static_cast<float>(r)};
  }
  return {static_cast<float>(m.profil_lambda), l2, 0.0f};
}

}  // namespace

bool raies_anode(const std::string& anode, reel& lambda1, reel& lambda2) {
  // Compared in upper case, so CU and Cu match; lambda1 and lambda2 stay untouched when the symbol
  // is unknown.
  const std::string a = to_upper(anode);
  for (const Anode& t : kAnodes)
    if (a == to_upper(t.symbole)) {
      lambda1 = t.ka1;
      lambda2 = t.ka2;
      return true;
    }
  return false;
}

void pose_raies_anode_profil(Model& m, const std::string& anode) {
  reel k1 = 0, k2 = 0;
  if (!raies_anode(anode, k1, k2)) return;
  m.profil_lambda1 = k1;
  m.profil_lambda2 = k2;
  if (m.profil_ratio == 0) m.profil_ratio = 0.5;
}

bool lit_profil_bruker_raw(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_bruker(m, bytes); });
}
bool lit_profil_bruker_raw(Model& m, Ports& io) {
  return lit_profil_bruker_raw(m, io, read_file_bytes(m.fichier_profil));
}

bool lit_profil_rietveld(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_rietveld(m, bytes); });
}
bool lit_profil_rietveld(Model& m, Ports& io) { return lit_profil_rietveld(m, io, read_file_bytes(m.fichier_profil)); }

bool lit_profil_cpi(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_cpi(m, bytes); });
}
bool lit_profil_cpi(Model& m, Ports& io) { return lit_profil_cpi(m, io, read_file_bytes(m.fichier_profil)); }

bool lit_profil_philips_rd(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_philips_rd(m, bytes); });
}
bool lit_profil_philips_rd(Model& m, Ports& io) {
  return lit_profil_philips_rd(m, io, read_file_bytes(m.fichier_profil));
}

bool profil_a_sauver(const Model& m, Ports& io) {
  if (m.nb_points_profil <= 0) {
    message_erreur(io, "No pattern!");
    return false;
  }
  if (m.nb_points_profil < 2) {
    message_erreur(io, "Not enough points to save the profile");
    return false;
  }
  return true;
}

bool ecrit_profil_raw2(const Model& m, Ports& io, const std::string& path) {
  if (!profil_a_sauver(m, io)) return false;
  const int n = m.nb_points_profil;
  const SavedLines lines = saved_lines(m);
  // The field widths add up to the offsets read_bruker uses for RAW2: wavelengths from 190, 60 at
  // 256, the count at 258, step and start at 268 and 272, the first intensity at 316.
  ByteWriter w;
  w.text("RAW2", 4);
  w.i16(1);
  // The two leading blanks fill offsets 6 and 7, so the title starts at 8, where the reader takes
  // the sample name.
  w.text("  " + m.titre_maille, 34);
  w.text("from MORVIX", 128);
  w.text(today_short_date(), 20);
  w.text(m.profil_anode, 2);
  w.f32(lines.lambda1);
  w.f32(lines.lambda2);
  w.f32(lines.ratio);
  w.i16(0);
  w.i16(0);
  w.f32(1.39f);
  w.f32(1000.0f);
  w.zeros(8);
  w.blanks(34);
  w.i16(60);
  w.i16(static_cast<int16_t>(n));
  w.i16(10);
  w.i16(0);
  w.f32(1.0f);
  w.f32(static_cast<float>(saved_step(m)));
  w.f32(m.profil_2theta[1]);
  w.f32(static_cast<float>(m.theta2_min * 0.5));
  for (int i = 0; i < 4; ++i) w.f32(0.0f);
  for (int i = 0; i < 5; ++i) w.i16(0);
  w.f32(0.0f);
  w.f32(0.0f);
  w.i16(0);
  // Scaled points times 100, hence 0 to 10000; the raw intensities are not restored.
  for (int i = 1; i <= n; ++i) w.f32(100 * m.profil_int[i]);
  write_file_bytes(path, w.bytes());
  return true;
}

bool ecrit_profil_cpi(const Model& m, Ports& io, const std::string& path) {
  if (!profil_a_sauver(m, io)) return false;
  const int n = m.nb_points_profil;
  // This text is parsed again for step_text, so the step is fitted to the start a reader will get
  // from the file.
  const std::string first = angle_text(m.profil_2theta[1]);
  const int lambda_decimals =
      fewest_decimals(5, 15, [&](int d) { return parsed(format_real(m.profil_lambda, 0, d)) == m.profil_lambda; });
  TextWriter out(path);
  out.write_line("SIETRONICS XRD SCAN");
  out.write_line(first);
  out.write_line(angle_text(m.profil_2theta[n]));
  out.write_line(step_text(m, parsed(first), saved_step(m)));
  out.write_line(m.profil_anode);
  out.write_line(format_real(m.profil_lambda, 8, lambda_decimals));
  // read_cpi ignores this line and the next, but counts on their presence to find the sample name.
  out.write_line(today_short_date());
  out.write_line("1");
  out.write_line("SampleIdent " + m.titre_maille);
  out.write_line("SCANDATA");
  // Written without decimals, so the factor 100 keeps two places of the scaled value: 45.678
  // becomes 4568.
  for (int i = 1; i <= n; ++i) out.write_line(format_real(100.0 * m.profil_int[i], 10, 0));
  out.close();
  return true;
}
