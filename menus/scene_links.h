#pragma once
// The calls the frame makes into the other subsystems, behind one interface so that a test can
// put a recording double in its place. The default forwards to the real objects of Form1 and
// skips whatever does not exist yet.
#include <string>

class TSceneServices {
 public:
  virtual ~TSceneServices() = default;

  virtual bool MusicPlaying(int track);
  virtual void PlayMusic(int track);
  virtual void PollMouse();

  virtual void EngineCollision();
  virtual void EngineFreeDead();
  virtual void EngineMove(float dt);
  virtual void EngineDraw();

  virtual void LevelScroll();
  virtual void LevelStreamTiles();
  virtual void LevelProcess();
  virtual void HeroUpdate(float dt);

  virtual void AgeParticles(float dt);     // each live system by itself
  virtual void UpdateParticles(float dt);  // the manager (0 only frees finished systems)
  virtual void DrawParticles();            // all but "dontpaint"
  virtual void DrawPlayParticles();        // all but "dontpaint" and "movemedontpaint"
  virtual void MoveParticlesWithCamera(double dx, double dy);

  virtual void GuiUpdate();
  virtual void GuiDraw();

  virtual bool CursorVisible();
  virtual void CursorMove(float dt);
  virtual void CursorDraw();

  virtual void DrawHud();
  virtual void DrawLevelPictures();
  virtual void ShareScreenUpdateHover();
  virtual void ShareScreenDraw();
};

// The services in use; SetSceneServices(nullptr) restores the default.
TSceneServices& SceneServices();
void SetSceneServices(TSceneServices* services);

// The glide bonus's energy drain of the 100 ms timer.
void DrainGlideEnergy();
