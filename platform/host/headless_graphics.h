// The stand-in's graphics object: keeps figures of entities, the pen, the store and exclusive-or
// modes, layers, the drawing transform, the prompt line, file units, the 3-D view as a recorded list,
// and takes its input from the host script's answer queue. It never regenerates the screen by itself.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/figure.h"
#include "platform/host/graphics.h"

namespace qmp {

class HeadlessGraphics : public HostGraphics {
 public:
  HeadlessGraphics();
#define QM_IN_FORM(T) T&
#define QMP_OVERRIDE_OPERATION(name, result, params, args, form) result op_##name params override;
  QM_HOST_GRAPHICS_OPERATIONS(QMP_OVERRIDE_OPERATION)
#undef QMP_OVERRIDE_OPERATION
#undef QM_IN_FORM

  // Back to the state of a freshly started host: one empty host figure, default pen and modes.
  void reset();

  // What a person would see.
  const Figure& current_figure() const;
  int32_t current_figure_id() const { return current_; }
  // The transient drawing (store mode 0) on the screen since the last regeneration.
  const std::vector<Entity>& transient() const { return transient_; }
  // A figure file kept in memory by SAVEFIG or COPYFIG, or null.
  const Figure* saved_figure(const std::string& file_name) const;
  const std::string& prompt_line() const { return prompt_; }
  const Pen& pen() const { return pen_; }
  int32_t store_mode() const { return store_mode_; }
  int32_t xor_mode() const { return xor_mode_; }
  bool layer_on(int32_t layer) const;
  std::string layer_name(int32_t layer) const;  // GBK, empty when unnamed
  const std::map<int32_t, LayerState>& layers() const { return layers_; }
  const std::set<int32_t>& units_in_use() const { return units_; }
  // The 3-D view: whether it is open, whether a model was built, what the last built model holds and
  // the names its layers were given while it was built (GBK).
  bool view3d_open() const { return view3d_open_; }
  bool model3d_built() const { return model3d_built_; }
  const std::vector<Entity>& model3d() const { return model3d_; }
  const std::map<int32_t, std::string>& model3d_layers() const { return model3d_layers_; }
  // What was drawn into a dialog's picture control (the drawing target of DRAWTODC).
  const std::vector<Entity>& preview(int32_t target) const;
  // The window the drawing routine set for that picture (SETWINDOW while drawing into it), or null:
  // a picture shows that part of the world, what lies outside is cut off.
  const WorldWindow* preview_window(int32_t target) const;

  // Settings of the host: named settings answered by GETKEYSTR ("STAT", "WQ", ...), the pick box and
  // the snap aperture (half sizes in drawing units), the working folder, the host figure's file.
  // Texts are GBK, as the host hands every name to the module (the working folder starts as the
  // current folder converted once); the stand-in converts them to UTF-8 only where it reaches the disk.
  void set_setting(const std::string& key, const std::string& value);
  std::string setting(const std::string& key) const;
  void set_pick_box(float half) { pick_box_ = half; }
  void set_aperture(float aperture) { aperture_ = aperture; }
  void set_working_folder(const std::string& folder) { working_folder_ = folder; }
  const std::string& working_folder() const { return working_folder_; }

  // The most corners a polygon input hands back: the smallest room a caller provides.
  static constexpr int kFenceMostCorners = 50;
  // Host file units handed out: from kFirstUnit up, never kResultFileUnit.
  static constexpr int32_t kFirstUnit = 10;
  static constexpr int32_t kLastUnit = 999;
  static constexpr int32_t kResultFileUnit = 914;
  // The room of the host's axis node list and axis index list (the model reader's limits).
  static constexpr int32_t kAxisListRoom = 32000;
  static constexpr int32_t kAxisIndexRoom = 5000;

 private:
  struct Xform {
    float t[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
  };
  void draw(Entity e);
  std::vector<Entity>& target_list();
  void to_world(double& x, double& y) const;
  void from_world(double& x, double& y) const;
  double world_scale() const;
  // Takes the next scripted answer for an input operation; nullopt means Esc (also set here).
  struct Answer {
    std::string verb;
    std::vector<double> values;
  };
  bool next_answer(std::initializer_list<std::string_view> accepted, std::string_view asked, Answer& out);
  // A pick that only a point answers; false, nothing picked, for the end, Esc or no answer.
  bool picked_point(std::string_view asked, Answer& out);
  Figure& figure_by_id(int32_t id);
  std::string key_of(const std::string& file_name) const;

  // Mutable so that reading a figure as a whole may first close up its erased entities.
  mutable std::map<int32_t, Figure> figures_;
  std::map<int32_t, std::string> figure_names_;
  int32_t current_ = 1;
  std::map<std::string, Figure> saved_;
  std::vector<Entity> transient_;
  std::map<int32_t, std::vector<Entity>> previews_;
  std::map<int32_t, WorldWindow> preview_windows_;
  int32_t target_ = 0;
  Pen pen_;
  int32_t store_mode_ = 1;
  int32_t xor_mode_ = 0;
  int32_t disp_mode_ = 0;
  Xform xform_;
  std::map<int32_t, LayerState> layers_;
  int32_t next_named_layer_ = 30001;
  std::map<int32_t, std::vector<float>> line_types_;
  std::string prompt_;
  int32_t escaped_ = 0;
  int last_action_line_ = -1;
  int unanswered_ = 0;
  std::set<int32_t> units_;
  std::map<std::string, std::string> settings_;
  float pick_box_ = 100.0f;
  float aperture_ = 300.0f;
  std::string working_folder_;
  std::map<int32_t, Figure> blocks_;
  std::string product_;
  bool view3d_open_ = false;
  bool model3d_building_ = false;
  bool model3d_built_ = false;
  std::vector<Entity> model3d_;
  std::map<int32_t, std::string> model3d_layers_;
};

// The one headless graphics object of the process (installed as m_pCfg by install_headless_graphics).
HeadlessGraphics& headless_graphics();

}  // namespace qmp
