/*
 * Supplies text forms and checked conversions for parameter identifiers and values. A static table
 * indexed by voice-param kind gives each kind its name, how many index bytes it uses and how its
 * second index prints. text_form for VoiceParam walks that table, and text_form for Param falls
 * back to it for voice kinds. Out-of-range kinds and indexes print as numbers instead of stopping,
 * while the as_ conversions and the fatal helpers stop with a not-implemented message.
 */
#include "param/param.hpp"

#include "quorlin_dsp/util/fatal.hpp"
#include "quorlin_dsp/util/text.hpp"

namespace tovek {

namespace {

// How a kind's index bytes print.
enum class Index : std::uint8_t { Plain, Wave, Stage };

struct KindInfo {
  const char* name;
  std::uint8_t arity;
  Index second;  // the form of the second index; the others are always plain
};

// The kind's byte indexes this array directly, so rows must keep VoiceParamKind order; each arity
// matches its constructor, e.g. OscParamEnv takes osc, target and env, so 3.
constexpr KindInfo KINDS[VOICE_PARAM_KINDS] = {
    {"Pitch", 0, Index::Plain},
    {"Octave", 0, Index::Plain},
    {"Vel", 0, Index::Plain},
    {"GlideTime", 0, Index::Plain},
    {"GlideFromSilence", 0, Index::Plain},
    {"OscMix", 1, Index::Plain},
    {"OscShape", 2, Index::Wave},
    {"OscPitch", 1, Index::Plain},
    {"OscTone", 1, Index::Plain},
    {"OscParamEnv", 3, Index::Plain},
    {"OscParamLfo", 3, Index::Plain},
    {"OscOctave", 1, Index::Plain},
    {"OscLink", 1, Index::Plain},
    {"OscSync", 0, Index::Plain},
    {"LpfCutoff", 0, Index::Plain},
    {"LpfRes", 0, Index::Plain},
    {"LpfCutoffVel", 0, Index::Plain},
    {"LpfCutoffKbd", 0, Index::Plain},
    {"LpfCutoffEnv", 1, Index::Plain},
    {"LpfCutoffLfo", 1, Index::Plain},
    {"LpfEnvInvert", 0, Index::Plain},
    {"EnvStage", 2, Index::Stage},
    {"EnvOnlyFromSilence", 1, Index::Plain},
    {"LfoRate", 1, Index::Plain},
    {"LfoShape", 2, Index::Wave},
    {"LfoDelay", 1, Index::Plain},
    {"LfoFree", 1, Index::Plain},
    {"LfoOnlyFromSilence", 1, Index::Plain},
};

// An index outside the enumeration prints as its number: text forms never stop.
void append_index(std::string& out, std::uint8_t value, Index form) {
  // Only values 0 to 3 are named: OscShape(0, 2) prints the name of WaveShape 2, while a byte of 7
  // prints as "7".
  if (form == Index::Wave && value <= 3) {
    out.append(quorlin_dsp::name(static_cast<quorlin_dsp::WaveShape>(value)));
  } else if (form == Index::Stage && value <= 3) {
    out.append(quorlin_dsp::name(static_cast<quorlin_dsp::AdsrStage>(value)));
  } else {
    out.append(std::to_string(value));
  }
}

// The message carries both the value's text form and the requested type.
[[noreturn]] void fatal_into(const ParamValue& v, const char* type) {
  quorlin_dsp::fatal_not_implemented(quorlin_dsp::text::concat("ParamValue ", text_form(v), " into ", type));
}

}  // namespace

const char* name(VoiceParamKind kind) {
  const auto k = static_cast<std::uint8_t>(kind);
  // Kinds 28 and above give "?".
  return k < VOICE_PARAM_KINDS ? KINDS[k].name : "?";
}

void fatal_not_voice(std::uint8_t kind) {
  quorlin_dsp::fatal_not_implemented(quorlin_dsp::text::concat("Param kind ", kind, " is not a voice param"));
}

void fatal_param_kind(std::uint8_t kind) {
  quorlin_dsp::fatal_not_implemented(quorlin_dsp::text::concat("Param kind ", kind, " > 31"));
}

std::string text_form(const VoiceParam& p) {
  const auto k = static_cast<std::uint8_t>(p.kind);
  // A kind byte of 28 or more prints as VoiceParam(n) rather than reading past the table.
  if (k >= VOICE_PARAM_KINDS) return quorlin_dsp::text::concat("VoiceParam(", k, ")");
  const KindInfo& info = KINDS[k];
  std::string out = info.name;
  if (info.arity == 0) return out;
  // Index bytes beyond the kind's arity are never printed, even when they are nonzero.
  const std::uint8_t idx[3] = {p.i0, p.i1, p.i2};
  out.push_back('(');
  for (std::uint8_t i = 0; i < info.arity; ++i) {
    if (i != 0) out.append(", ");
    // Only the second position uses the kind's special form, so EnvStage prints its envelope
    // number plainly and names its stage.
    append_index(out, idx[i], i == 1 ? info.second : Index::Plain);
  }
  out.push_back(')');
  return out;
}

std::string text_form(const Param& p) {
  switch (p.kind()) {
    case Param::NUM_VOICES: return "NumVoices";
    case Param::UNISON: return "Unison";
    case Param::HPF_CUTOFF: return "HpfCutoff";
    case Param::VOLUME: return "Volume";
    default: break;
  }
  // A kind above 31 can reach this point only through a Param built directly from a word, because
  // from_packed rejects such words.
  if (p.is_voice()) return "Voice(" + text_form(VoiceParam::from_packed(p.packed)) + ")";
  return quorlin_dsp::text::concat("Param(", p.kind(), ")");
}

std::string text_form(const ParamValue& v) {
  switch (v.kind) {
    case ParamValue::Kind::Float: return quorlin_dsp::text::f64(v.f);
    case ParamValue::Kind::U8: return std::to_string(v.u8);
    case ParamValue::Kind::I8: return std::to_string(v.i8);
    case ParamValue::Kind::Bool: return v.b ? "true" : "false";
    case ParamValue::Kind::NotImplemented: break;
  }
  // NotImplemented leaves the switch and ends here.
  return "NotImplemented";
}

// Only a U8 value passes; a Float holding 3.0 still stops.
std::uint8_t ParamValue::as_u8() const {
  if (kind != Kind::U8) fatal_into(*this, "u8");
  return u8;
}

std::int8_t ParamValue::as_i8() const {
  if (kind != Kind::I8) fatal_into(*this, "i8");
  return i8;
}

bool ParamValue::as_bool() const {
  if (kind != Kind::Bool) fatal_into(*this, "bool");
  return b;
}

}  // namespace tovek
