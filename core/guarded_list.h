#pragma once
// Intrusive doubly linked lists whose walks survive the release of any element.
//
// A walk that may release elements (its current one, or others as a side effect: a dying mobile
// releases its worn items) never holds a raw next pointer. It registers a cursor; unlinking an
// element advances every registered cursor that points at it, so the walk goes on with the
// element that followed the dying one. Cursors nest (a walk inside a release inside a walk).
#include <cstddef>

// The registered next pointers of the walks in progress over one list, innermost first.
template <class T>
class WalkCursors {
 public:
  struct Cursor {
    T* next = nullptr;
    Cursor* outer = nullptr;
  };

  void Push(Cursor* c) {
    c->outer = top_;
    top_ = c;
  }
  void Pop(Cursor* c) {
    // Walks end in reverse order of starting (scoped objects); tolerate anything else.
    if (top_ == c) {
      top_ = c->outer;
      return;
    }
    for (Cursor* p = top_; p; p = p->outer)
      if (p->outer == c) {
        p->outer = c->outer;
        return;
      }
  }
  // Called just before `dying` is unlinked: walks about to visit it go on with `after`.
  void Advance(const T* dying, T* after) {
    for (Cursor* c = top_; c; c = c->outer)
      if (c->next == dying) c->next = after;
  }
  bool Empty() const { return top_ == nullptr; }

 private:
  Cursor* top_ = nullptr;
};

// A list through the link members `N` (next) and `P` (previous) of T. Head and tail are kept;
// Count is exact.
template <class T, class B, B* B::*N, B* B::*P>
class IntrusiveList {
 public:
  T* Head() const { return head_; }
  T* Tail() const { return tail_; }
  std::size_t Count() const { return count_; }
  bool Empty() const { return head_ == nullptr; }

  static T* Next(const T* o) { return static_cast<T*>(o->*N); }
  static T* Prev(const T* o) { return static_cast<T*>(o->*P); }

  // True when o is linked into this list (a linked element has a predecessor or is the head).
  bool Contains(const T* o) const { return o && (o->*P != nullptr || head_ == o); }

  void PushFront(T* o) {
    o->*P = nullptr;
    o->*N = head_;
    if (head_) head_->*P = o;
    head_ = o;
    if (!tail_) tail_ = o;
    ++count_;
  }
  void PushBack(T* o) {
    o->*N = nullptr;
    o->*P = tail_;
    if (tail_) tail_->*N = o;
    tail_ = o;
    if (!head_) head_ = o;
    ++count_;
  }
  // Inserts o before pos; at the tail when pos is null.
  void InsertBefore(T* pos, T* o) {
    if (!pos) return PushBack(o);
    o->*N = pos;
    o->*P = pos->*P;
    if (pos->*P)
      pos->*P->*N = o;
    else
      head_ = o;
    pos->*P = o;
    ++count_;
  }
  // Unlinks o and clears its links; walks about to visit o go on with its successor. False (and
  // nothing changed) when o is not in this list.
  bool Remove(T* o) {
    if (!Contains(o)) return false;
    T* next = Next(o);
    T* prev = Prev(o);
    cursors_.Advance(o, next);
    if (prev)
      prev->*N = next;
    else
      head_ = next;
    if (next)
      next->*P = prev;
    else
      tail_ = prev;
    o->*N = o->*P = nullptr;
    --count_;
    return true;
  }
  // Forgets every element without touching them (the elements must not be used through it again).
  void ResetForTests() {
    head_ = tail_ = nullptr;
    count_ = 0;
  }

  // for (auto w = list.Walk(); T* o = w.Take();) { ... may release o or any other element ... }
  class GuardedWalk {
   public:
    GuardedWalk(IntrusiveList& list, T* first) : list_(list) {
      cursor_.next = first;
      list_.cursors_.Push(&cursor_);
    }
    ~GuardedWalk() { list_.cursors_.Pop(&cursor_); }
    GuardedWalk(const GuardedWalk&) = delete;
    GuardedWalk& operator=(const GuardedWalk&) = delete;
    // The next element to visit, or null at the end; the one after it is kept guarded.
    T* Take() {
      T* cur = cursor_.next;
      if (cur) cursor_.next = Next(cur);
      return cur;
    }
    // The element the walk will visit next (null at the end).
    T* PeekNext() const { return cursor_.next; }
    void SetNext(T* n) { cursor_.next = n; }

   private:
    IntrusiveList& list_;
    typename WalkCursors<T>::Cursor cursor_;
  };
  // A guarded walk from the head (or from `first`).
  GuardedWalk Walk() { return GuardedWalk(*this, head_); }
  GuardedWalk WalkFrom(T* first) { return GuardedWalk(*this, first); }

 private:
  T* head_ = nullptr;
  T* tail_ = nullptr;
  std::size_t count_ = 0;
  WalkCursors<T> cursors_;
};
