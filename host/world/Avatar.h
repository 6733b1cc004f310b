#pragma once
// A display copy of an actor (IActorMgr::CreateAvatar): a model dressed
// with items of the caller's choice, drawn where the caller puts it. The
// caller owns it and releases it.
class IItemInstance;

class IAvatar {
 public:
  // A display value passed on from the item logic (meaning the host's).
  virtual void SetFlag(signed char nFlag) = 0;
  // Takes every item off the model's 19 parts.
  virtual void ClearParts() = 0;
  // Shows the item on part nPart (0 to 18) of the model.
  virtual void WearPart(int nPart, IItemInstance* pItem) = 0;
  virtual void GetPosition(int* pX, int* pY) = 0;
  virtual void SetPosition(int x, int y) = 0;
  virtual int GetRotation() = 0;
  // Degrees, 0 to 359.
  virtual void SetRotation(int nDegrees) = 0;
  // Draws the model at its position.
  virtual void Render() = 0;
  virtual void Release() = 0;

 protected:
  ~IAvatar() = default;
};
