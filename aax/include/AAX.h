// Basic types, result codes and enumerations shared by an AAX host and an AAX plug-in.
//
// This is the Linux stand-in for the platform's SDK: only what the plug-in and its host use is
// declared, with the platform's numeric values. The header depends on nothing but the C++
// standard library, so a host and a plug-in built apart share plain C++ types only.
#pragma once

#include <cstdint>

using AAX_Result      = int32_t;  ///< 0 for success, negative for an error
using AAX_CTypeID     = uint32_t; ///< four-character code, most significant character first
using AAX_CFieldIndex = int32_t;  ///< index of a field of an algorithm context
using AAX_CProcPtrID  = int32_t;  ///< which object a creation procedure makes
using AAX_CPropertyValue = int32_t;
using AAX_CSampleRate = float;
using AAX_CBoolean    = uint8_t;

/** Builds a four-character code from its characters, the first one most significant. */
constexpr AAX_CTypeID AAX_FourCC (char a, char b, char c, char d) noexcept
{
    return (AAX_CTypeID (uint8_t (a)) << 24) | (AAX_CTypeID (uint8_t (b)) << 16)
         | (AAX_CTypeID (uint8_t (c)) << 8)  |  AAX_CTypeID (uint8_t (d));
}

enum AAX_EError : AAX_Result
{
    AAX_SUCCESS                    = 0,
    AAX_ERROR_INVALID_PARAMETER_ID = -20001,
    AAX_ERROR_INVALID_STRING_CONVERSION = -20002,
    AAX_ERROR_NULL_OBJECT          = -20004,
    AAX_ERROR_INVALID_ARGUMENT     = -20014,
    AAX_ERROR_NULL_ARGUMENT        = -20015,
    AAX_ERROR_UNKNOWN_EXCEPTION    = -20027,
};

/** A stem format packs its index in the upper 16 bits and its channel count in the lower 16. */
constexpr uint32_t AAX_STEM_FORMAT (uint32_t index, uint32_t channels) noexcept { return (index << 16) | channels; }
constexpr uint32_t AAX_STEM_FORMAT_INDEX (uint32_t format) noexcept             { return format >> 16; }
constexpr uint32_t AAX_STEM_FORMAT_CHANNEL_COUNT (uint32_t format) noexcept     { return format & 0xffffu; }

enum AAX_EStemFormat : uint32_t
{
    AAX_eStemFormat_Mono      = AAX_STEM_FORMAT (0, 1),
    AAX_eStemFormat_Stereo    = AAX_STEM_FORMAT (1, 2),
    AAX_eStemFormat_LCR       = AAX_STEM_FORMAT (2, 3),
    AAX_eStemFormat_LCRS      = AAX_STEM_FORMAT (3, 4),
    AAX_eStemFormat_Quad      = AAX_STEM_FORMAT (4, 4),
    AAX_eStemFormat_5_0       = AAX_STEM_FORMAT (5, 5),
    AAX_eStemFormat_5_1       = AAX_STEM_FORMAT (6, 6),
    AAX_eStemFormat_6_0       = AAX_STEM_FORMAT (7, 6),
    AAX_eStemFormat_6_1       = AAX_STEM_FORMAT (8, 7),
    AAX_eStemFormat_7_0_SDDS  = AAX_STEM_FORMAT (9, 7),
    AAX_eStemFormat_7_1_SDDS  = AAX_STEM_FORMAT (10, 8),
    AAX_eStemFormat_7_0_DTS   = AAX_STEM_FORMAT (11, 7),
    AAX_eStemFormat_7_1_DTS   = AAX_STEM_FORMAT (12, 8),
    AAX_eStemFormat_7_0_2     = AAX_STEM_FORMAT (13, 9),
    AAX_eStemFormat_7_1_2     = AAX_STEM_FORMAT (14, 10),
    AAX_eStemFormat_Ambi_1_ACN = AAX_STEM_FORMAT (15, 4),
    AAX_eStemFormat_Ambi_2_ACN = AAX_STEM_FORMAT (16, 9),
    AAX_eStemFormat_Ambi_3_ACN = AAX_STEM_FORMAT (17, 16),
    AAX_eStemFormat_None      = AAX_STEM_FORMAT (0xffff, 0),
};

/** Properties of a component's property map, and of a feature's property map. */
enum AAX_EProperty : int32_t
{
    AAX_eProperty_ManufacturerID   = 11,
    AAX_eProperty_ProductID        = 12,
    AAX_eProperty_PlugInID_Native  = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat  = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass        = 60,
    AAX_eProperty_Constraint_MultiMonoSupport = 304,
};

/** How far a host supports a feature (`AAX_IFeatureInfo::SupportLevel`). */
enum AAX_ESupportLevel : int32_t
{
    AAX_eSupportLevel_Uninitialized = 0,
    AAX_eSupportLevel_Unsupported   = 1,
    AAX_eSupportLevel_Supported     = 2,
    AAX_eSupportLevel_Disabled      = 3,
    AAX_eSupportLevel_ByProperty    = 4,
};

enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput  = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
};

enum AAX_EDataInPortType : int32_t
{
    AAX_eDataInPortType_Unbuffered = 0,
    AAX_eDataInPortType_Buffered   = 1,
};

enum AAX_EPrivateDataOptions : uint32_t
{
    AAX_ePrivateDataOptions_DefaultOptions = 0,
};

/** Effect categories (`AAX_IEffectDescriptor::AddCategory`). */
enum AAX_EPlugInCategory : uint32_t
{
    AAX_ePlugInCategory_SWGenerators = 0x00000800,
};

/** Procedure ids of the two objects a plug-in's creation procedures make. */
enum AAX_EProcPtrID : AAX_CProcPtrID
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI        = 1,
};

/** Time-code frame rates a transport reports. */
enum AAX_EFrameRate : int32_t
{
    AAX_eFrameRate_Undeclared = 0,
    AAX_eFrameRate_24Frame    = 1,
    AAX_eFrameRate_25Frame    = 2,
    AAX_eFrameRate_2997NonDrop = 3,
    AAX_eFrameRate_2997DropFrame = 4,
    AAX_eFrameRate_30NonDrop  = 5,
    AAX_eFrameRate_30DropFrame = 6,
    AAX_eFrameRate_23976      = 7,
};

/** Identifier of a host feature asked for with `AAX_IDescriptionHost::AcquireFeatureProperties`. */
using AAX_Feature_UID = const char*;

/** The host's support for stem formats; its property map holds one value per stem format. */
inline constexpr AAX_Feature_UID AAXATTR_ClientFeature_StemFormat = "com.avid.aax.feature.stemformat";

/** The SDK version `ACFGetSDKVersion` reports: 2.4. */
inline constexpr uint64_t AAX_SDK_VERSION = 0x0002000400000000ull;
