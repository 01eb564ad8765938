// The pictures that the sample's cards and certificates name.
#pragma once

#include "runtime/installation.h"
#include "sample/dice.h"

namespace semox::sample {

inline const QString certificateFile = "jpg/certificate.jpg";

inline QString portraitFile(Sex sex)
{
    return sex == Sex::Male ? "jpg/portrait1.jpg" : "jpg/portrait2.jpg";
}

void writePictures(const Installation& installation);

} // namespace semox::sample
