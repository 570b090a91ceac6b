// The two instrument banks as the driver plays them: the registered files,
// the region table built from each bank header (one row of regions per wave,
// envelopes in DLS units, tuning at note 60), the pitch table and the
// envelope rate tables. Every read of a header stays inside its file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sound/sndtables.h"
#include "sound/sounddrv.h"

namespace {
// Registration keeps the caller's address, moved past the prefix, and copies or frees nothing, so
// the file must stay in memory while it is registered. Null marks an empty slot.
const void* gSlots[8];
size_t gSlotBytes[8];  // past the prefix; 0 when the size is not known
// Address and size arrive through separate calls. sndBuildRegions needs both, because a size of 0
// fails its first range check and leaves the bank empty.
const void* gHeaders[2];
size_t gHeaderBytes[2];  // past the prefix; 0 when the size is not known
// Working copies of the constant wave tables, filled by sndBanksReset. sndWaveTable hands them out
// writable, so a change made there lasts until the next reset.
SndWaveEntry gWaves0[SND_BANK0_WAVES];
SndWaveEntry gWaves1[SND_BANK1_WAVES];
// A row fills from index 0 without gaps, and an entry whose wave is -1 is free. Searches stop at
// the first free entry, so freeing one in the middle of a row would hide those after it.
SndRegion gRegions[2][SND_BANK_WAVES][SND_WAVE_REGIONS];
int gProgramCount[2], gRegionCount[2];
char gDebugLine[96];

// A ".tx" or ".hx" file begins with a 128-byte prefix the driver skips.
constexpr size_t kFilePrefix = 128;
// An entry of 4300000 therefore means 43 seconds, and 329 means 3.29 milliseconds.
constexpr double kTableUnit = 0.00001;  // the rate tables count 10 microseconds

// Builds the value byte by byte, low byte first, so the data may lie at an odd address: the bytes
// 34 12 give 0x1234. The caller has to check the range beforehand.
uint32_t rd16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t rd32(const uint8_t* p) { return rd16(p) | rd16(p + 2) << 16; }
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// The console's envelope rates as times; each roughly doubles every few
// entries up to the 43-second ceiling.
const uint32_t sndAttackLinear[128] = {
    5, 6, 7, 9, 11, 13, 15, 18, 21, 25, 30, 36, 43, 51, 60, 72, 85, 101, 120, 143, 170, 202, 240, 285, 339, 403, 479,
    569, 676, 804, 956, 1136, 1350, 1605, 1907, 2267, 2694, 3202, 3806, 4524, 5378, 6392, 7598, 9030, 10734, 12758,
    15164, 18024, 21424, 25464, 30267, 35975, 42760, 50825, 60410, 71804, 85346, 101443, 120575, 143316, 170346,
    202474, 240661, 286050, 340000, 402666, 476882, 564777, 668872, 792152, 938155, 1111068, 1315851, 1558377,
    1845604, 2185771, 2588633, 3065748, 3630801, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
};
// Bit 15 of a sample's first envelope word picks this table over sndAttackLinear, and bits 8 to 14
// give the index.
const uint32_t sndAttackExp[128] = {
    9, 11, 13, 16, 19, 23, 27, 32, 38, 45, 53, 64, 75, 90, 107, 127, 150, 179, 212, 252, 300, 356, 423, 503, 597, 710,
    843, 1002, 1191, 1414, 1681, 1997, 2372, 2819, 3349, 3979, 4728, 5617, 6674, 7929, 9421, 11194, 13299, 15802,
    18774, 22306, 26503, 31489, 37413, 44451, 52814, 62750, 74555, 88581, 105246, 125047, 148572, 176523, 209732,
    249189, 296070, 351770, 417949, 496578, 590000, 706760, 846626, 1014171, 1214873, 1455293, 1743292, 2088285,
    2501551, 2996602, 3589623, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
};
// Indexed by the four bits 4 to 7 of the first envelope word, when the sustain phase does not
// supply the decay time.
const uint32_t sndDecayTimes[16] = {
    7, 18, 39, 81, 163, 329, 664, 1339, 2700, 5387, 10750, 21449, 42799, 85398, 170397, 340000,
};
// The envelope code reads this as a decay time and only for rates below 43, so the longest time it
// takes from here is entry 42, 6406 units or about 64 milliseconds.
const uint32_t sndSustainLinear[128] = {
    4, 5, 6, 7, 8, 10, 12, 14, 17, 20, 24, 28, 34, 40, 48, 57, 68, 81, 96, 115, 137, 163, 194, 231, 275, 328, 390,
    465, 554, 660, 786, 936, 1115, 1328, 1582, 1884, 2244, 2672, 3183, 3791, 4515, 5378, 6406, 7629, 9087, 10823,
    12891, 15354, 18288, 21782, 25944, 30901, 36805, 43837, 52212, 62188, 74070, 88222, 105078, 125155, 149067,
    177548, 211471, 251876, 300000, 354318, 418470, 494238, 583725, 689413, 814238, 961664, 1135782, 1341425, 1584303,
    1871156, 2209946, 2610077, 3082656, 3640799, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000,
};
// The counterpart for sustain mode 6, with the same limit of 43. Entry 42 is 13878 units, about
// 139 milliseconds.
const uint32_t sndSustainExp[128] = {
    7, 9, 11, 14, 17, 20, 24, 28, 34, 40, 48, 58, 69, 82, 98, 117, 140, 167, 199, 237, 283, 338, 403, 482, 575, 686,
    819, 977, 1166, 1392, 1661, 1983, 2366, 2824, 3371, 4023, 4802, 5731, 6840, 8163, 9743, 11628, 13878, 16564,
    19769, 23595, 28161, 33610, 40114, 47876, 57141, 68198, 81395, 97146, 115944, 138381, 165159, 197119, 235263,
    280789, 335124, 399973, 477372, 569748, 680000, 804125, 950907, 1124482, 1329741, 1572467, 1859499, 2198925,
    2600309, 3074960, 3636252, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
};
// The index is a five-bit rate that has already been raised by 2 or 8. A raw rate of 0 thus reads
// entry 2 (0.18 milliseconds) or entry 8 (11.6 milliseconds).
const uint32_t sndReleaseLinear[32] = {
    4, 9, 18, 36, 72, 144, 289, 579, 1160, 2322, 4651, 9314, 18652, 37352, 74803, 149803, 300000, 583725, 1135782,
    2209946, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000,
};
// Taken instead of the linear table when bit 5 of the second envelope word is set.
const uint32_t sndReleaseExp[32] = {
    7, 18, 39, 81, 162, 325, 652, 1306, 2617, 5243, 10506, 21051, 42181, 84521, 169361, 339360, 680000, 1257464,
    2325316, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000, 4300000,
    4300000, 4300000,
};

// floor(4096 x 2^(i / 1536)): one octave in 1536 steps.
const uint16_t sndPitchTable[SND_PITCH_STEPS + 1] = {
    4096, 4097, 4099, 4101, 4103, 4105, 4107, 4108, 4110, 4112, 4114, 4116, 4118, 4120, 4121, 4123, 4125, 4127, 4129,
    4131, 4133, 4135, 4136, 4138, 4140, 4142, 4144, 4146, 4148, 4149, 4151, 4153, 4155, 4157, 4159, 4161, 4163, 4164,
    4166, 4168, 4170, 4172, 4174, 4176, 4178, 4180, 4181, 4183, 4185, 4187, 4189, 4191, 4193, 4195, 4197, 4198, 4200,
    4202, 4204, 4206, 4208, 4210, 4212, 4214, 4216, 4217, 4219, 4221, 4223, 4225, 4227, 4229, 4231, 4233, 4235, 4237,
    4238, 4240, 4242, 4244, 4246, 4248, 4250, 4252, 4254, 4256, 4258, 4260, 4261, 4263, 4265, 4267, 4269, 4271, 4273,
    4275, 4277, 4279, 4281, 4283, 4285, 4287, 4288, 4290, 4292, 4294, 4296, 4298, 4300, 4302, 4304, 4306, 4308, 4310,
    4312, 4314, 4316, 4318, 4320, 4321, 4323, 4325, 4327, 4329, 4331, 4333, 4335, 4337, 4339, 4341, 4343, 4345, 4347,
    4349, 4351, 4353, 4355, 4357, 4359, 4361, 4363, 4365, 4367, 4369, 4371, 4372, 4374, 4376, 4378, 4380, 4382, 4384,
    4386, 4388, 4390, 4392, 4394, 4396, 4398, 4400, 4402, 4404, 4406, 4408, 4410, 4412, 4414, 4416, 4418, 4420, 4422,
    4424, 4426, 4428, 4430, 4432, 4434, 4436, 4438, 4440, 4442, 4444, 4446, 4448, 4450, 4452, 4454, 4456, 4458, 4460,
    4462, 4464, 4466, 4468, 4470, 4472, 4474, 4476, 4478, 4480, 4482, 4484, 4486, 4488, 4490, 4493, 4495, 4497, 4499,
    4501, 4503, 4505, 4507, 4509, 4511, 4513, 4515, 4517, 4519, 4521, 4523, 4525, 4527, 4529, 4531, 4533, 4535, 4537,
    4539, 4541, 4543, 4546, 4548, 4550, 4552, 4554, 4556, 4558, 4560, 4562, 4564, 4566, 4568, 4570, 4572, 4574, 4576,
    4578, 4581, 4583, 4585, 4587, 4589, 4591, 4593, 4595, 4597, 4599, 4601, 4603, 4605, 4607, 4610, 4612, 4614, 4616,
    4618, 4620, 4622, 4624, 4626, 4628, 4630, 4633, 4635, 4637, 4639, 4641, 4643, 4645, 4647, 4649, 4651, 4653, 4656,
    4658, 4660, 4662, 4664, 4666, 4668, 4670, 4672, 4675, 4677, 4679, 4681, 4683, 4685, 4687, 4689, 4691, 4694, 4696,
    4698, 4700, 4702, 4704, 4706, 4708, 4711, 4713, 4715, 4717, 4719, 4721, 4723, 4725, 4728, 4730, 4732, 4734, 4736,
    4738, 4740, 4743, 4745, 4747, 4749, 4751, 4753, 4755, 4758, 4760, 4762, 4764, 4766, 4768, 4770, 4773, 4775, 4777,
    4779, 4781, 4783, 4786, 4788, 4790, 4792, 4794, 4796, 4798, 4801, 4803, 4805, 4807, 4809, 4812, 4814, 4816, 4818,
    4820, 4822, 4825, 4827, 4829, 4831, 4833, 4835, 4838, 4840, 4842, 4844, 4846, 4849, 4851, 4853, 4855, 4857, 4860,
    4862, 4864, 4866, 4868, 4870, 4873, 4875, 4877, 4879, 4881, 4884, 4886, 4888, 4890, 4893, 4895, 4897, 4899, 4901,
    4904, 4906, 4908, 4910, 4912, 4915, 4917, 4919, 4921, 4924, 4926, 4928, 4930, 4932, 4935, 4937, 4939, 4941, 4944,
    4946, 4948, 4950, 4953, 4955, 4957, 4959, 4961, 4964, 4966, 4968, 4970, 4973, 4975, 4977, 4979, 4982, 4984, 4986,
    4988, 4991, 4993, 4995, 4997, 5000, 5002, 5004, 5006, 5009, 5011, 5013, 5015, 5018, 5020, 5022, 5025, 5027, 5029,
    5031, 5034, 5036, 5038, 5040, 5043, 5045, 5047, 5050, 5052, 5054, 5056, 5059, 5061, 5063, 5066, 5068, 5070, 5072,
    5075, 5077, 5079, 5082, 5084, 5086, 5088, 5091, 5093, 5095, 5098, 5100, 5102, 5105, 5107, 5109, 5111, 5114, 5116,
    5118, 5121, 5123, 5125, 5128, 5130, 5132, 5135, 5137, 5139, 5142, 5144, 5146, 5149, 5151, 5153, 5155, 5158, 5160,
    5162, 5165, 5167, 5169, 5172, 5174, 5176, 5179, 5181, 5183, 5186, 5188, 5191, 5193, 5195, 5198, 5200, 5202, 5205,
    5207, 5209, 5212, 5214, 5216, 5219, 5221, 5223, 5226, 5228, 5230, 5233, 5235, 5238, 5240, 5242, 5245, 5247, 5249,
    5252, 5254, 5257, 5259, 5261, 5264, 5266, 5268, 5271, 5273, 5276, 5278, 5280, 5283, 5285, 5287, 5290, 5292, 5295,
    5297, 5299, 5302, 5304, 5307, 5309, 5311, 5314, 5316, 5319, 5321, 5323, 5326, 5328, 5331, 5333, 5335, 5338, 5340,
    5343, 5345, 5347, 5350, 5352, 5355, 5357, 5360, 5362, 5364, 5367, 5369, 5372, 5374, 5376, 5379, 5381, 5384, 5386,
    5389, 5391, 5393, 5396, 5398, 5401, 5403, 5406, 5408, 5411, 5413, 5415, 5418, 5420, 5423, 5425, 5428, 5430, 5433,
    5435, 5437, 5440, 5442, 5445, 5447, 5450, 5452, 5455, 5457, 5460, 5462, 5465, 5467, 5469, 5472, 5474, 5477, 5479,
    5482, 5484, 5487, 5489, 5492, 5494, 5497, 5499, 5502, 5504, 5507, 5509, 5512, 5514, 5517, 5519, 5522, 5524, 5527,
    5529, 5532, 5534, 5537, 5539, 5542, 5544, 5547, 5549, 5552, 5554, 5557, 5559, 5562, 5564, 5567, 5569, 5572, 5574,
    5577, 5579, 5582, 5584, 5587, 5589, 5592, 5594, 5597, 5599, 5602, 5604, 5607, 5609, 5612, 5615, 5617, 5620, 5622,
    5625, 5627, 5630, 5632, 5635, 5637, 5640, 5642, 5645, 5648, 5650, 5653, 5655, 5658, 5660, 5663, 5665, 5668, 5671,
    5673, 5676, 5678, 5681, 5683, 5686, 5688, 5691, 5694, 5696, 5699, 5701, 5704, 5706, 5709, 5712, 5714, 5717, 5719,
    5722, 5725, 5727, 5730, 5732, 5735, 5737, 5740, 5743, 5745, 5748, 5750, 5753, 5756, 5758, 5761, 5763, 5766, 5769,
    5771, 5774, 5776, 5779, 5782, 5784, 5787, 5790, 5792, 5795, 5797, 5800, 5803, 5805, 5808, 5810, 5813, 5816, 5818,
    5821, 5824, 5826, 5829, 5831, 5834, 5837, 5839, 5842, 5845, 5847, 5850, 5853, 5855, 5858, 5860, 5863, 5866, 5868,
    5871, 5874, 5876, 5879, 5882, 5884, 5887, 5890, 5892, 5895, 5898, 5900, 5903, 5906, 5908, 5911, 5914, 5916, 5919,
    5922, 5924, 5927, 5930, 5932, 5935, 5938, 5940, 5943, 5946, 5948, 5951, 5954, 5956, 5959, 5962, 5965, 5967, 5970,
    5973, 5975, 5978, 5981, 5983, 5986, 5989, 5992, 5994, 5997, 6000, 6002, 6005, 6008, 6010, 6013, 6016, 6019, 6021,
    6024, 6027, 6030, 6032, 6035, 6038, 6040, 6043, 6046, 6049, 6051, 6054, 6057, 6060, 6062, 6065, 6068, 6070, 6073,
    6076, 6079, 6081, 6084, 6087, 6090, 6092, 6095, 6098, 6101, 6103, 6106, 6109, 6112, 6114, 6117, 6120, 6123, 6125,
    6128, 6131, 6134, 6137, 6139, 6142, 6145, 6148, 6150, 6153, 6156, 6159, 6162, 6164, 6167, 6170, 6173, 6175, 6178,
    6181, 6184, 6187, 6189, 6192, 6195, 6198, 6201, 6203, 6206, 6209, 6212, 6215, 6217, 6220, 6223, 6226, 6229, 6231,
    6234, 6237, 6240, 6243, 6246, 6248, 6251, 6254, 6257, 6260, 6262, 6265, 6268, 6271, 6274, 6277, 6279, 6282, 6285,
    6288, 6291, 6294, 6296, 6299, 6302, 6305, 6308, 6311, 6314, 6316, 6319, 6322, 6325, 6328, 6331, 6334, 6336, 6339,
    6342, 6345, 6348, 6351, 6354, 6356, 6359, 6362, 6365, 6368, 6371, 6374, 6377, 6379, 6382, 6385, 6388, 6391, 6394,
    6397, 6400, 6402, 6405, 6408, 6411, 6414, 6417, 6420, 6423, 6426, 6429, 6431, 6434, 6437, 6440, 6443, 6446, 6449,
    6452, 6455, 6458, 6461, 6463, 6466, 6469, 6472, 6475, 6478, 6481, 6484, 6487, 6490, 6493, 6496, 6499, 6501, 6504,
    6507, 6510, 6513, 6516, 6519, 6522, 6525, 6528, 6531, 6534, 6537, 6540, 6543, 6546, 6549, 6552, 6555, 6557, 6560,
    6563, 6566, 6569, 6572, 6575, 6578, 6581, 6584, 6587, 6590, 6593, 6596, 6599, 6602, 6605, 6608, 6611, 6614, 6617,
    6620, 6623, 6626, 6629, 6632, 6635, 6638, 6641, 6644, 6647, 6650, 6653, 6656, 6659, 6662, 6665, 6668, 6671, 6674,
    6677, 6680, 6683, 6686, 6689, 6692, 6695, 6698, 6701, 6704, 6707, 6710, 6713, 6716, 6719, 6722, 6725, 6728, 6731,
    6734, 6737, 6741, 6744, 6747, 6750, 6753, 6756, 6759, 6762, 6765, 6768, 6771, 6774, 6777, 6780, 6783, 6786, 6789,
    6792, 6795, 6799, 6802, 6805, 6808, 6811, 6814, 6817, 6820, 6823, 6826, 6829, 6832, 6835, 6839, 6842, 6845, 6848,
    6851, 6854, 6857, 6860, 6863, 6866, 6869, 6873, 6876, 6879, 6882, 6885, 6888, 6891, 6894, 6897, 6901, 6904, 6907,
    6910, 6913, 6916, 6919, 6922, 6926, 6929, 6932, 6935, 6938, 6941, 6944, 6947, 6951, 6954, 6957, 6960, 6963, 6966,
    6969, 6973, 6976, 6979, 6982, 6985, 6988, 6991, 6995, 6998, 7001, 7004, 7007, 7010, 7014, 7017, 7020, 7023, 7026,
    7029, 7033, 7036, 7039, 7042, 7045, 7049, 7052, 7055, 7058, 7061, 7064, 7068, 7071, 7074, 7077, 7080, 7084, 7087,
    7090, 7093, 7096, 7100, 7103, 7106, 7109, 7112, 7116, 7119, 7122, 7125, 7128, 7132, 7135, 7138, 7141, 7145, 7148,
    7151, 7154, 7157, 7161, 7164, 7167, 7170, 7174, 7177, 7180, 7183, 7187, 7190, 7193, 7196, 7200, 7203, 7206, 7209,
    7213, 7216, 7219, 7222, 7226, 7229, 7232, 7235, 7239, 7242, 7245, 7249, 7252, 7255, 7258, 7262, 7265, 7268, 7271,
    7275, 7278, 7281, 7285, 7288, 7291, 7294, 7298, 7301, 7304, 7308, 7311, 7314, 7318, 7321, 7324, 7327, 7331, 7334,
    7337, 7341, 7344, 7347, 7351, 7354, 7357, 7361, 7364, 7367, 7371, 7374, 7377, 7381, 7384, 7387, 7391, 7394, 7397,
    7401, 7404, 7407, 7411, 7414, 7417, 7421, 7424, 7427, 7431, 7434, 7437, 7441, 7444, 7447, 7451, 7454, 7458, 7461,
    7464, 7468, 7471, 7474, 7478, 7481, 7485, 7488, 7491, 7495, 7498, 7501, 7505, 7508, 7512, 7515, 7518, 7522, 7525,
    7529, 7532, 7535, 7539, 7542, 7546, 7549, 7552, 7556, 7559, 7563, 7566, 7569, 7573, 7576, 7580, 7583, 7587, 7590,
    7593, 7597, 7600, 7604, 7607, 7611, 7614, 7617, 7621, 7624, 7628, 7631, 7635, 7638, 7642, 7645, 7648, 7652, 7655,
    7659, 7662, 7666, 7669, 7673, 7676, 7680, 7683, 7686, 7690, 7693, 7697, 7700, 7704, 7707, 7711, 7714, 7718, 7721,
    7725, 7728, 7732, 7735, 7739, 7742, 7746, 7749, 7753, 7756, 7760, 7763, 7767, 7770, 7774, 7777, 7781, 7784, 7788,
    7791, 7795, 7798, 7802, 7805, 7809, 7812, 7816, 7819, 7823, 7827, 7830, 7834, 7837, 7841, 7844, 7848, 7851, 7855,
    7858, 7862, 7865, 7869, 7873, 7876, 7880, 7883, 7887, 7890, 7894, 7897, 7901, 7905, 7908, 7912, 7915, 7919, 7922,
    7926, 7930, 7933, 7937, 7940, 7944, 7948, 7951, 7955, 7958, 7962, 7965, 7969, 7973, 7976, 7980, 7983, 7987, 7991,
    7994, 7998, 8002, 8005, 8009, 8012, 8016, 8020, 8023, 8027, 8030, 8034, 8038, 8041, 8045, 8049, 8052, 8056, 8059,
    8063, 8067, 8070, 8074, 8078, 8081, 8085, 8089, 8092, 8096, 8100, 8103, 8107, 8111, 8114, 8118, 8122, 8125, 8129,
    8133, 8136, 8140, 8144, 8147, 8151, 8155, 8158, 8162, 8166, 8169, 8173, 8177, 8180, 8184, 8188, 8192,
};

// Expects the address of the file's first byte, since the prefix is added here. Null empties the
// slot, and a slot outside 0..7 is ignored.
void sndRegisterEffectTable(int slot, const void* data) {
    if (slot >= 0 && slot < 8) gSlots[slot] = data ? static_cast<const uint8_t*>(data) + kFilePrefix : nullptr;
}
// Does not touch the stored size, so sndSetBankHeaderBytes has to be called for the new file as
// well before sndBuildRegions runs.
void sndRegisterBankHeader(int bank, const void* data) {
    if (bank >= 0 && bank < 2) gHeaders[bank] = data ? static_cast<const uint8_t*>(data) + kFilePrefix : nullptr;
}
// Gives back the address past the prefix, not the one that was registered.
const void* sndRegisteredEffectTable(int slot) { return slot >= 0 && slot < 8 ? gSlots[slot] : nullptr; }
const void* sndRegisteredBankHeader(int bank) { return bank >= 0 && bank < 2 ? gHeaders[bank] : nullptr; }
// The comparison comes first because the subtraction is unsigned and would wrap for a short file.
// A file of 1128 bytes stores 1000, one of 128 or fewer stores 0.
void sndSetEffectTableBytes(int slot, size_t fileBytes) {
    if (slot >= 0 && slot < 8) gSlotBytes[slot] = fileBytes > kFilePrefix ? fileBytes - kFilePrefix : 0;
}
// Reports 0 for an empty slot even if a size was stored for it, so a caller never gets a length
// without an address.
size_t sndRegisteredEffectTableBytes(int slot) { return slot >= 0 && slot < 8 && gSlots[slot] ? gSlotBytes[slot] : 0; }
size_t sndRegisteredBankHeaderBytes(int bank) { return bank >= 0 && bank < 2 && gHeaders[bank] ? gHeaderBytes[bank] : 0; }
void sndSetBankHeaderBytes(int bank, size_t fileBytes) {
    if (bank >= 0 && bank < 2) gHeaderBytes[bank] = fileBytes > kFilePrefix ? fileBytes - kFilePrefix : 0;
}

// Null for a bank other than 0 or 1, matching the count of 0 from sndWaveCount.
SndWaveEntry* sndWaveTable(int bank) { return bank == 0 ? gWaves0 : bank == 1 ? gWaves1 : nullptr; }
int sndWaveCount(int bank) { return bank == 0 ? SND_BANK0_WAVES : bank == 1 ? SND_BANK1_WAVES : 0; }

// Returns 1 and fills start and length when the wave has a usable loop. Otherwise it returns 0 and
// leaves both untouched, so the caller must test the result before reading them.
int sndWaveLoop(const SndWaveEntry& w, uint32_t* start, uint32_t* length) {
    // The size is in bytes at two bytes a sample. The loop fields are compared with this sample
    // count.
    const uint32_t count = w.size / 2;
    // The signs are tested before the casts, as a negative start would turn into a huge unsigned
    // number. A loop that runs past the end is shortened: with 1000 samples, start 900 and length
    // 300 give length 100.
    if (w.looped != 1 || w.loopStart < 0 || w.loopLength <= 0 || uint32_t(w.loopStart) >= count) return 0;
    *start = uint32_t(w.loopStart);
    *length = std::min(uint32_t(w.loopLength), count - *start);
    return 1;
}

// Turns the distance between the played note and the sample's base note into a playback step,
// where 4096 means one source sample per output sample at 48000 Hz. A 24000 Hz wave played at its
// base note gives 4096 x 24000 / 48000 = 2048. The octave and table step are returned beside it.
SndPitch sndPitchAtNote(const SndPitchInput& in) {
    // The unit is 1/128 semitone, so an octave is 12 x 128 = 1536 steps and detune and bend add in
    // directly. The sum is narrowed to 16 bits and wraps outside -32768..32767.
    const int16_t sum = int16_t((in.note - in.baseNote + in.programTranspose + in.splitTranspose) * 128 + in.programDetune +
                                in.splitDetune + in.sampleDetune + in.bend);
    // The result must fit 14 bits, which is just under four times the unity step of 4096.
    constexpr uint64_t kCap = 16383;
    SndPitch out{};
    if (sum >= 0) {
        const int octave = sum / SND_PITCH_STEPS, step = sum - octave * SND_PITCH_STEPS;
        uint64_t v = uint64_t(sndPitchTable[step]) * in.rate / 48000;
        // Doubling stops once the cap is passed, as further octaves cannot change the capped
        // result.
        for (int i = 0; i < octave && v <= kCap; i++) v *= 2;
        out = SndPitch{uint32_t(v > kCap ? kCap : v), octave, step};
    } else {
        // The table covers upward steps only, so a downward distance is read back from the table's
        // end and shifted one octave further. One semitone down is r = 128: entry 1408 holds 7732,
        // and 7732 >> 1 = 3866.
        const int r = -int(sum), octave = r / SND_PITCH_STEPS, step = r - octave * SND_PITCH_STEPS;
        // For a whole number of octaves step is 0 and this reads the last entry, 8192, which is
        // why the table has one entry more than an octave has steps. With r = 1536 and an unscaled
        // rate the result is 8192 >> 2 = 2048.
        uint64_t v = uint64_t(sndPitchTable[SND_PITCH_STEPS - step]) * in.rate / 48000;
        v >>= octave + 1;
        // The pair keeps the table's point of view: one semitone down is reported as octave -1,
        // step 1408, not as a negative step.
        out = SndPitch{uint32_t(v > kCap ? kCap : v), -(octave + 1), SND_PITCH_STEPS - step};
    }
    return out;
}

// DLS time units: 1200 x 65536 for each doubling, counted from one second. One second gives 0 and
// half a second gives -78643200. Zero or less has no logarithm and maps to the smallest integer.
int32_t sndTimeCents(double seconds) {
    if (seconds <= 0) return INT32_MIN;
    return int32_t(std::trunc(1200.0 * 65536.0 * std::log2(seconds)));
}

namespace {

// The bank header: chunk offsets at 36 (programs), 40 (sample sets), 44
// (samples) and 48 (wave information); a chunk holds its highest index at
// +12 and from +16 one offset a record, from the chunk's start.
struct HeaderReader {
    // Borrowed pointer to the header past its prefix, with the byte count that the checks below
    // measure against.
    const uint8_t* h;
    size_t n;
    // Compares by subtraction, after making sure at is not past the end, so a huge length cannot
    // wrap the sum and pass.
    bool inside(uint64_t at, uint64_t len) const { return at <= n && len <= n - at; }
    // Finds record i of a chunk and checks that len bytes of it lie in the file. With a chunk at
    // 100 and i = 2 the offset word is read at 100 + 16 + 8 = 124; if it holds 64 the record
    // starts at 164. On failure *at is left alone.
    bool record(uint32_t chunkAt, uint32_t i, uint32_t len, uint32_t* at) const {
        // The index limit at +12 may be read only after the chunk's first 16 bytes are known to be
        // inside.
        if (!inside(chunkAt, 16)) return false;
        // The stored number is the highest index, not a count, so i equal to it is still valid.
        // The offset word itself is checked before the next line reads it.
        if (i > rd32(h + chunkAt + 12) || !inside(uint64_t(chunkAt) + 16 + uint64_t(i) * 4, 4)) return false;
        // Added in 64 bits, so that a large offset lands past the end and fails the check instead
        // of wrapping round to a low address.
        const uint64_t r = uint64_t(chunkAt) + rd32(h + chunkAt + 16 + 4 * uint64_t(i));
        if (!inside(r, len)) return false;
        *at = uint32_t(r);
        return true;
    }
};

// What one build passes down from program to sample. It refers to the reader in sndBuildRegions
// and must not outlive that call. The last four members are chunk offsets from the start of the
// header.
struct Build {
    const HeaderReader& rd;
    int bank, mode;
    uint32_t programs, sets, samples, infos;
};

// The rate of a wave: its wave-information record, else the wave table's.
uint32_t waveRate(const Build& b, uint32_t wave) {
    uint32_t at = 0;
    // The record must hold 6 bytes because the rate is the word at +4. A missing record is no
    // error here, unlike the other lookups: the wave table's rate takes its place.
    if (b.rd.record(b.infos, wave, 6, &at)) return rd16(b.rd.h + at + 4);
    const SndWaveEntry* t = sndWaveTable(b.bank);
    // A wave beyond the table gets rate 0, and sndPitchAtNote then yields a step of 0.
    return t && int(wave) < sndWaveCount(b.bank) ? t[wave].rate : 0;
}

// The envelope of a sample's two words in DLS units.
void envelope(const Build& b, SndRegion& r, const uint8_t* sample, int rowIndex) {
    // First word: bit 15 attack curve, 8..14 attack rate, 4..7 decay, 0..3 sustain level. Second
    // word: 13..15 sustain mode, 6..12 sustain rate, 5 release curve, 0..4 release rate. For
    // 0x8F5A the attack is entry 15 of the exponential table, 127 units or 1.27 milliseconds,
    // decay is entry 5 and the level is 10.
    const uint32_t word1 = rd16(sample + 18), word2 = rd16(sample + 20);
    const uint32_t attackRate = word1 >> 8 & 0x7F;
    r.attackSeconds = ((word1 & 0x8000) ? sndAttackExp[attackRate] : sndAttackLinear[attackRate]) * kTableUnit;
    // The sample's own sustain level counts in mode 1 alone; other modes hold at full level.
    const uint32_t level = b.mode == 1 ? (word1 & 15) : 15;
    uint32_t sustainRate = word2 >> 6 & 0x7F;
    // Mode 0 slows the sustain by five rates, stopping at the table's last index. As this happens
    // before the tests against 43, raw rates 38 to 42 no longer take the short path in that mode.
    if (b.mode == 0) sustainRate = sustainRate + 5 > 127 ? 127 : sustainRate + 5;
    const uint32_t sustainMode = word2 >> 13 & 7;
    // In modes 2 and 6 a fast sustain rate fades the note to silence while the key is held. The
    // region has no separate sustain slope, so the fade becomes the decay time and the sustain
    // level drops to 0. Slower rates, and other sustain modes, use the normal decay and a steady
    // level.
    if (sustainMode == 2 && sustainRate < 43) {
        r.decaySeconds = sndSustainLinear[sustainRate] * kTableUnit;
        r.sustain = 0;
    } else if (sustainMode == 6 && sustainRate < 43) {
        r.decaySeconds = sndSustainExp[sustainRate] * kTableUnit;
        r.sustain = 0;
    } else {
        r.decaySeconds = sndDecayTimes[word1 >> 4 & 15] * kTableUnit;
        // DLS counts sustain in tenths of a percent times 65536, so one percent is 655360. The
        // percentage is truncated first: level 10 gives 1000 / 15 = 66, while level 15 gives
        // exactly 100.
        r.sustain = int32_t(level * 100 / 15) * 655360;
    }
    // Two waves (bank 0's wave 2, bank 1's wave 43) keep their own short release in the start-up mode.
    const bool shortRelease = rowIndex == 0 && ((b.bank == 0 && r.wave == 2) || (b.bank == 1 && r.wave == 43));
    // A higher rate means a longer release, so the larger step of 8 softens the note's end. The
    // sum can pass the 32-entry tables and is held at 31: raw rate 28 gives 36, then 31.
    uint32_t release = (word2 & 31) + (b.mode == 1 || shortRelease ? 2 : 8);
    if (release > 31) release = 31;
    r.releaseSeconds = ((word2 & 0x20) ? sndReleaseExp : sndReleaseLinear)[release] * kTableUnit;
    // Both forms are kept: seconds for the debug line, and DLS units beside them.
    r.attack = sndTimeCents(r.attackSeconds);
    r.decay = sndTimeCents(r.decaySeconds);
    r.release = sndTimeCents(r.releaseSeconds);
}

// One region for sample k of a split's set; false when the header is bad.
bool buildSample(const Build& b, uint32_t program, uint32_t pa, uint32_t split, const uint8_t* sp, uint32_t set, uint32_t k) {
    const uint8_t* h = b.rd.h;
    uint32_t sa = 0;
    // A set is a four-byte head followed by 16-bit sample indexes. buildProgram has already
    // checked that the whole index list is inside the file.
    const uint32_t sample = rd16(h + set + 4 + 2 * k);
    // 42 bytes are needed because the last byte read below is at offset 41.
    if (!b.rd.record(b.samples, sample, 42, &sa)) return false;
    const uint8_t* sm = h + sa;
    const uint32_t wave = sm[0];
    // The row is chosen by wave, not by program, so samples of different programs that share a
    // wave sit together in the order they were built.
    SndRegion* row = gRegions[b.bank][wave];
    int at = 0;
    while (at < SND_WAVE_REGIONS && row[at].wave != -1) at++;
    // This still counts as success, so the build goes on, but gRegionCount is not raised for the
    // skipped sample.
    if (at == SND_WAVE_REGIONS) return true;  // a full row builds no more of that wave
    SndRegion& r = row[at];
    r = SndRegion{};
    r.program = program, r.split = split, r.sampleSet = rd16(sp), r.sample = sample, r.position = k;
    r.wave = int32_t(wave);
    // The rate has to be stored before the pitch call below, which takes it from the region.
    // Likewise r.wave must be set before envelope, which reads it.
    r.rate = waveRate(b, wave);
    r.programVolume = h[pa + 6], r.programPan = h[pa + 7];
    // Transpose and detune bytes are signed, so 0xFF means -1. Volume, pan and base note are read
    // unsigned.
    r.programTranspose = int8_t(h[pa + 8]), r.programDetune = int8_t(h[pa + 9]);
    r.splitVolume = sp[16], r.splitPan = sp[17], r.splitTranspose = int8_t(sp[18]), r.splitDetune = int8_t(sp[19]);
    r.sampleVolume = sm[16], r.samplePan = sm[13], r.baseNote = sm[11], r.sampleDetune = int8_t(sm[12]);
    // Each step divides by 128 and truncates, so full volume loses a little: 127 x 127 / 128 =
    // 126, then 126 x 127 / 128 = 125.
    r.volume = (r.splitVolume * r.programVolume / 128) * r.sampleVolume / 128;
    // The three pans are each centred on 64, so two centres are taken off the sum: 64 + 64 + 64 -
    // 128 = 64. The clamp keeps strong offsets in the same direction within 0..127.
    r.pan = clamp(r.programPan + r.splitPan + r.samplePan - 128, 0, 127);
    r.keySum = r.baseNote + r.splitTranspose + r.programTranspose;
    r.detuneSum = r.sampleDetune + r.splitDetune + r.programDetune;
    // Pitch at note 60 without bend. Only octave and step are stored; the scaled value is dropped.
    const SndPitch p = sndPitchAtNote(SndPitchInput{60, r.baseNote, r.programTranspose, r.splitTranspose, r.programDetune,
                                                    r.splitDetune, r.sampleDetune, 0, r.rate});
    r.octave = p.octave, r.fineStep = p.step;
    envelope(b, r, sm, at);
    // The bend amounts sit in bits 7 to 13 of their words, so a word of 0x0100 gives 2.
    r.bendDown = int32_t(rd16(sp + 6) >> 7 & 0x7F);
    r.bendUp = int32_t(rd16(sp + 8) >> 7 & 0x7F);
    // Either of bits 2 and 3 in the record's last byte turns reverb on.
    r.reverb = (sm[41] & 0x0C) != 0;
    // Overwritten for each region, so after a build it describes the last one. The number in
    // brackets counts from 0 because the counter goes up afterwards.
    std::snprintf(gDebugLine, sizeof gDebugLine, "[%d]W:%d A:%f D:%f S:%d R:%f", gRegionCount[b.bank], r.wave,
                  r.attackSeconds, r.decaySeconds, r.sustain, r.releaseSeconds);
    gRegionCount[b.bank]++;
    return true;
}

// Walks one program: its splits, the sample set of each split, and the samples in each set. It
// returns false at the first reference that leaves the file, with earlier regions still in the
// table, so the caller has to clear the bank.
bool buildProgram(const Build& b, uint32_t program) {
    const uint8_t* h = b.rd.h;
    uint32_t pa = 0;
    if (!b.rd.record(b.programs, program, 10, &pa)) return false;
    // The split offset counts from the program record itself, while record offsets count from
    // their chunk. Each split takes 20 bytes.
    const uint64_t splits = uint64_t(pa) + rd32(h + pa);
    const uint32_t count = h[pa + 4];
    // The whole split list is checked once, so the loop can read its fields directly. A program
    // with no splits passes and adds nothing.
    if (!b.rd.inside(splits, uint64_t(count) * 20)) return false;
    for (uint32_t s = 0; s < count; s++) {
        const uint8_t* sp = h + splits + 20 * s;
        uint32_t set = 0;
        if (!b.rd.record(b.sets, rd16(sp), 4, &set)) return false;
        const uint32_t inSet = h[set + 3];
        // Covers the index list that buildSample reads without a check of its own.
        if (!b.rd.inside(uint64_t(set) + 4, uint64_t(inSet) * 2)) return false;
        for (uint32_t k = 0; k < inSet; k++)
            if (!buildSample(b, program, pa, s, sp, set, k)) return false;
    }
    return true;
}

// Drops the regions of one bank, including any patch stored in them, so patches must be set again
// after a rebuild. The -1 is what marks an entry as free and has to follow the default values.
void clearBank(int bank) {
    for (auto& row : gRegions[bank])
        for (SndRegion& r : row) r = SndRegion{}, r.wave = -1;
    gProgramCount[bank] = gRegionCount[bank] = 0;
}

}  // namespace

// Rebuilds a bank from its registered header, always starting from empty. It reports no result: a
// bank without a usable header shows a program count of 0 afterwards.
void sndBuildRegions(int bank, int mode) {
    if (bank < 0 || bank >= 2) return;
    clearBank(bank);
    const HeaderReader rd{static_cast<const uint8_t*>(gHeaders[bank]), gHeaderBytes[bank]};
    // The four chunk offsets end at byte 48 + 4 = 52, so nothing may be read before this check.
    if (!rd.h || !rd.inside(0, 52)) return;
    const Build b{rd, bank, mode, rd32(rd.h + 36), rd32(rd.h + 40), rd32(rd.h + 44), rd32(rd.h + 48)};
    if (!rd.inside(b.programs, 16)) return;
    // The chunk stores its highest index, hence the + 1. It is done in 64 bits so that 0xFFFFFFFF
    // does not become a count of 0; such a count fails in buildProgram as soon as an offset word
    // lies past the end.
    const uint64_t count = uint64_t(rd32(rd.h + b.programs + 12)) + 1;
    for (uint64_t p = 0; p < count; p++) {
        if (!buildProgram(b, uint32_t(p))) {
            clearBank(bank);  // a header that points outside its file builds nothing
            return;
        }
    }
    // Set only after the last program succeeded, so a count above 0 means a complete walk.
    gProgramCount[bank] = int(count);
}

// Points into the live table at the first of SND_WAVE_REGIONS entries. The next build or reset of
// the bank replaces what the pointer shows.
SndRegion* sndRegionRow(int bank, int wave) {
    if (bank < 0 || bank >= 2 || wave < 0 || wave >= SND_BANK_WAVES) return nullptr;
    return gRegions[bank][wave];
}

// A wave alone does not identify a region, as several samples may use it. Program, split and
// position in the set together pick the one wanted; null when the row lacks it.
const SndRegion* sndFindRegion(int bank, int wave, int program, int split, int position) {
    const SndRegion* row = sndRegionRow(bank, wave);
    if (!row) return nullptr;
    for (int i = 0; i < SND_WAVE_REGIONS && row[i].wave != -1; i++)
        if (row[i].program == uint32_t(program) && row[i].split == uint32_t(split) && row[i].position == uint32_t(position))
            return &row[i];
    return nullptr;
}

// The entry need not hold a built region. A position outside the row is ignored.
void sndSetRegionPatch(int bank, int wave, int index, uint32_t patch) {
    SndRegion* row = sndRegionRow(bank, wave);
    if (row && index >= 0 && index < SND_WAVE_REGIONS) row[index].patch = patch;
}
int sndBankProgramCount(int bank) { return bank >= 0 && bank < 2 ? gProgramCount[bank] : 0; }
int sndBankRegionCount(int bank) { return bank >= 0 && bank < 2 ? gRegionCount[bank] : 0; }
// Returns the shared buffer itself, so the text changes with the next build.
const char* sndRegionDebugLine() { return gDebugLine; }

// Back to the state before any registration: no files, the wave tables as
// the data files are laid out, every region free.
void sndBanksReset() {
    // After this both the address and the size are gone, so a file has to be registered and sized
    // again before it can be built.
    std::memset(gSlots, 0, sizeof gSlots);
    std::memset(gHeaders, 0, sizeof gHeaders);
    std::memset(gHeaderBytes, 0, sizeof gHeaderBytes);
    std::memset(gSlotBytes, 0, sizeof gSlotBytes);
    // The destination decides how much is copied, so the constant tables must be at least as long
    // as the working ones. Any change made through sndWaveTable is lost here.
    std::memcpy(gWaves0, sndBank0Waves, sizeof gWaves0);
    std::memcpy(gWaves1, sndBank1Waves, sizeof gWaves1);
    clearBank(0);
    clearBank(1);
    gDebugLine[0] = 0;
}

namespace {
// Runs the reset during static initialisation, so lookups find free rows and filled wave tables
// once main starts. The order between source files is not fixed, so another file's static
// initialiser cannot count on it.
struct BanksInit {
    BanksInit() { sndBanksReset(); }
} gBanksInit;
}  // namespace
