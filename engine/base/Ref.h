#pragma once

namespace qz {

// Intrusive reference count; a new object starts owned by its creator (count 1).
class Ref {
  public:
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the frame's autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

  protected:
    Ref();
    // A copy is a new object: it starts with its own count of 1.
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) { return *this; }

  private:
    unsigned _referenceCount = 1;
};

}  // namespace qz
