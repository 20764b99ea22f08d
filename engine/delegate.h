// Bound callbacks (an object and its member function) run later through one virtual call.
#pragma once

// A bound callback run later through one virtual operation.
class DelegateBase {
  public:
    virtual ~DelegateBase() = default;
    virtual void Invoke() = 0;
};

// A member function of T with no argument, bound to an object the delegate does not own.
template <class T, class R = void>
class Delegate : public DelegateBase {
  public:
    using Method = R (T::*)();

    Delegate(T* object, Method method) : object_(object), method_(method) {}

    void Invoke() override { (object_->*method_)(); }

  private:
    T* object_;
    Method method_;
};

// A member function of T bound to an object with one stored int argument.
template <class T, class R = void>
class DelegateWithInt : public DelegateBase {
  public:
    using Method = R (T::*)(int);

    DelegateWithInt(T* object, Method method, int a) : object_(object), method_(method), a_(a) {}

    void Invoke() override { (object_->*method_)(a_); }

  private:
    T* object_;
    Method method_;
    int a_;
};

// A member function of T bound to an object with two stored int arguments, passed in order.
template <class T, class R = void>
class DelegateWithIntInt : public DelegateBase {
  public:
    using Method = R (T::*)(int, int);

    DelegateWithIntInt(T* object, Method method, int a, int b)
        : object_(object), method_(method), a_(a), b_(b) {}

    void Invoke() override { (object_->*method_)(a_, b_); }

  private:
    T* object_;
    Method method_;
    int a_;
    int b_;
};
