// Installs a stand-in for a seam for the lifetime of the guard and puts the
// previous implementation back afterwards.
#pragma once

#include "core/seam.h"

template <class Port>
class ScopedSeam {
public:
    explicit ScopedSeam(Port& standIn) : previous_(Seam<Port>::Installed()) { Seam<Port>::Install(&standIn); }
    ~ScopedSeam() { Seam<Port>::Install(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Port* previous_;
};
