#pragma once
// Counting pointers to RefCount objects. ConstSmartPtr gives read-only access;
// SmartPtr is the pointer through which the object may be changed.
#include "core/RefCount.h"

#include <cstddef>

namespace Quib {

template <class T>
class ConstSmartPtr {
public:
    ConstSmartPtr() = default;
    ConstSmartPtr(const T* object) : mObject(object) { Hold(mObject); }
    ConstSmartPtr(const ConstSmartPtr& other) : mObject(other.mObject) { Hold(mObject); }
    // A move hands the count over: no atomic step on either side, which
    // matters where vectors of these shift or grow.
    ConstSmartPtr(ConstSmartPtr&& other) noexcept : mObject(other.mObject) { other.mObject = nullptr; }
    ~ConstSmartPtr() { Drop(mObject); }

    ConstSmartPtr& operator=(const ConstSmartPtr& other) { return operator=(other.mObject); }
    ConstSmartPtr& operator=(ConstSmartPtr&& other) noexcept
    {
        if (&other == this)
            return *this;
        // Taken before the old object goes, as in the copy.
        const T* old = mObject;
        mObject = other.mObject;
        other.mObject = nullptr;
        Drop(old);
        return *this;
    }
    ConstSmartPtr& operator=(const T* object)
    {
        if (object == mObject)
            return *this;
        // The new object is held before the old one goes, so an object kept
        // alive only through the current one (a child of it) survives.
        Hold(object);
        const T* old = mObject;
        mObject = object;
        Drop(old);
        return *this;
    }

    const T* Get() const { return mObject; }
    const T* operator->() const { return mObject; }
    const T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    friend bool operator==(const ConstSmartPtr& a, const ConstSmartPtr& b) { return a.mObject == b.mObject; }
    friend bool operator==(const ConstSmartPtr& a, std::nullptr_t) { return a.mObject == nullptr; }
    // Without this a raw pointer would be compared through a temporary
    // counting pointer, which deletes an object that nothing holds yet.
    friend bool operator==(const ConstSmartPtr& a, const T* b) { return a.mObject == b; }
    // Creation order, never address order: see RefCount.h.
    friend bool operator<(const ConstSmartPtr& a, const ConstSmartPtr& b)
    {
        return RefCountOrder()(a.mObject, b.mObject);
    }

private:
    static void Hold(const T* object)
    {
        if (object)
            object->AddRef();
    }
    static void Drop(const T* object)
    {
        if (object)
            object->Release();
    }

    const T* mObject = nullptr;
};

template <class T>
class SmartPtr : public ConstSmartPtr<T> {
public:
    SmartPtr() = default;
    SmartPtr(T* object) : ConstSmartPtr<T>(object) {}
    SmartPtr(const SmartPtr& other) = default;
    SmartPtr(SmartPtr&& other) noexcept = default;

    SmartPtr& operator=(const SmartPtr& other)
    {
        ConstSmartPtr<T>::operator=(other);
        return *this;
    }
    SmartPtr& operator=(SmartPtr&& other) noexcept
    {
        ConstSmartPtr<T>::operator=(static_cast<ConstSmartPtr<T>&&>(other));
        return *this;
    }
    SmartPtr& operator=(T* object)
    {
        ConstSmartPtr<T>::operator=(object);
        return *this;
    }

    // Only a T* ever enters a SmartPtr, so giving back write access is sound.
    T* Get() const { return const_cast<T*>(ConstSmartPtr<T>::Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

} // namespace Quib
