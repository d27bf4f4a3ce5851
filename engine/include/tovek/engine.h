/* The engine's plain-function interface: everything the plug-in shell calls. */
#ifndef TOVEK_ENGINE_H
#define TOVEK_ENGINE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Entries of the parameter table: indexes 0 to TOVEK_PARAM_TABLE_SIZE - 1. */
#define TOVEK_PARAM_TABLE_SIZE 73
/* Entries that drive the engine from the plug-in: 0 to TOVEK_ENGINE_PARAM_COUNT - 1. The table's
   last entry is a host parameter only and never reaches the engine. */
#define TOVEK_ENGINE_PARAM_COUNT 72

/* Opaque engine instance; created and destroyed only through these functions. */
struct TovekSynth;
typedef struct TovekSynth* SynthHandle;

/* Description of one parameter table entry. `units` is newly allocated for each call and
   released through free_c_string; `name` is static. */
typedef struct ParamInfo {
  uint32_t control_id;
  const char* name;
  char* units;
  uint32_t discrete;
  uint32_t taper;
  double min;
  double max;
  double default_value;
  double initial_value;
} ParamInfo;

/* Table queries, path and logging: no engine instance needed. */
bool param_is_enabled(uint32_t index);
ParamInfo param_info(SynthHandle handle, uint32_t index);
const char* param_help_text(uint32_t index);
/* Path of Contents/Resources/PluginGUI.uidesc for a module inside a bundle, or NULL when
   it cannot be built. Release with free_c_string. */
char* gui_description_path(const char* module_path);
void free_c_string(char* text);
void log_ffi_message(const char* text);
void log_int(int32_t value);
void log_float(float value);

/* One engine instance. */
SynthHandle synth_create(void);
void synth_init(SynthHandle handle);
void synth_set_sample_rate(SynthHandle handle, float sample_rate);
void synth_destroy(SynthHandle handle);
float synth_render(SynthHandle handle);
double synth_render_f64(SynthHandle handle);
void synth_hold_note(SynthHandle handle, uint8_t note, uint8_t velocity);
void synth_release_note(SynthHandle handle, uint8_t note);
/* MIDI's All Notes Off: every held note is released as its note-off would release it. */
void synth_all_notes_off(SynthHandle handle);
/* MIDI's All Sound Off: every note, held or releasing, fades out at once (the short fade of a
   stolen note) and no note waits to start after it. */
void synth_all_sound_off(SynthHandle handle);
bool synth_set_param(SynthHandle handle, uint32_t index, double value);
double synth_get_param(SynthHandle handle, uint32_t index);

#ifdef __cplusplus
}
#endif

#endif
