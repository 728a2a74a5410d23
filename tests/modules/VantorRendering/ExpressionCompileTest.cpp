/*
 * Checks how a material expression compiles by way of a temporary custom node, using a translator
 * that records calls and errors instead of writing shader code. A test wires some inputs, calls
 * Compile and then looks at three things: the returned index, the recorded calls and the objects
 * left under the expression. A result of INDEX_NONE means failure, and no temporary node may
 * remain after it. The last test also runs the garbage collector to show that the temporary nodes
 * do not outlive it.
 */
#include "EnginePrinters.h"
#include "MaterialGraph.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

namespace
{
	// The temporary custom nodes a compile left inside the expression.
	TArray<UMaterialExpressionCustom*> TemporaryCustomNodes(UObject* Expression)
	{
		TArray<UObject*> Inner;
		// The last argument leaves out nested objects, so only those directly inside the
		// expression are found.
		GetObjectsWithOuter(Expression, Inner, false);
		TArray<UMaterialExpressionCustom*> Customs;
		for (UObject* Object : Inner)
		{
			if (UMaterialExpressionCustom* Custom = Cast<UMaterialExpressionCustom>(Object)) Customs.Add(Custom);
		}
		return Customs;
	}

	// A concrete node given the inputs a case needs, named as the lens node is in compile errors.
	UVantorMaterialExpression* NewNodeWithInputs(UMaterial* Material, std::initializer_list<const TCHAR*> Names)
	{
		// The base class is abstract and cannot be created, so a concrete expression is made and
		// its own data overwritten.
		UVantorAnamorphicPreprocess* Node = AddExpression<UVantorAnamorphicPreprocess>(Material);
		Node->Inputs.Empty();
		// AddDefaulted returns the new element's index, and the element is looked up only after
		// the array has grown, so the name goes into the final storage.
		for (const TCHAR* Name : Names) Node->Inputs[Node->Inputs.AddDefaulted()].InputName = Name;
		Node->Description = TEXT("VantorLensDistortion");
		Node->Code = TEXT("return 1;");
		Node->OutputType = CMOT_Float1;
		return Node;
	}

	TEST(VantorExpressionCompile, UnnamedInputsCompileToNoCodeAndNeedNoConnection)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Unnamed"));
		UVantorMaterialExpression* Node = NewNodeWithInputs(Material, {TEXT(""), TEXT(""), TEXT("")});
		FRecordingTranslator Translator;
		// A code index of zero or more is success.
		EXPECT_GE(Node->Compile(&Translator, 0), 0);
		ASSERT_EQ(Translator.CustomCalls.Num(), 1);
		// An unnamed input keeps its place in the list as INDEX_NONE, so the positions still match
		// the node's inputs.
		EXPECT_EQ(Translator.CustomCalls[0].CompiledInputs, (TArray<int32>{INDEX_NONE, INDEX_NONE, INDEX_NONE}));
		EXPECT_TRUE(Translator.GetErrors().IsEmpty());
	}

	TEST(VantorExpressionCompile, MissingSecondOfThreeNamedInputsStopsTheCompile)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Missing"));
		UVantorMaterialExpression* Node = NewNodeWithInputs(Material, {TEXT("inUV"), TEXT("res"), TEXT("FxFy")});
		// Inputs 0 and 2 are wired and 1 is left open, which shows that the compile stops in the
		// middle and not at the start or end.
		WireConstant(Material, Node->Inputs[0].Input, 0.5f);
		WireConstant(Material, Node->Inputs[2].Input, 1.0f);
		FRecordingTranslator Translator;
		EXPECT_EQ(Node->Compile(&Translator, 0), INDEX_NONE);
		// The message counts inputs from one, so the gap at index 1 is reported as input 2.
		EXPECT_EQ(JoinedErrors(Translator), TEXT("Custom material VantorLensDistortion missing input 2 (res)"));
		// The first input compiled, the third never did, and no custom node was made.
		EXPECT_EQ(Translator.NumConstants, 1);
		EXPECT_TRUE(Translator.CustomCalls.IsEmpty());
		EXPECT_TRUE(TemporaryCustomNodes(Node).IsEmpty());
	}

	TEST(VantorExpressionCompile, AFailingInputIsPassedOnWithoutACustomNode)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_FailingInput"));
		UVantorMaterialExpression* Node = NewNodeWithInputs(Material, {TEXT("inUV"), TEXT("")});
		// An author's custom node with an unconnected named input fails its own compile.
		UMaterialExpressionCustom* Broken = AddExpression<UMaterialExpressionCustom>(Material);
		Broken->Inputs[0].InputName = TEXT("missing");
		Node->Inputs[0].Input.Expression = Broken;
		FRecordingTranslator Translator;
		EXPECT_EQ(Node->Compile(&Translator, 0), INDEX_NONE);
		// The whole error text is the inner node's. The outer expression hands on the failure and
		// adds no message of its own, so the user sees the cause once.
		EXPECT_EQ(JoinedErrors(Translator), TEXT("Custom material Custom missing input 1 (missing)"));
		EXPECT_TRUE(TemporaryCustomNodes(Node).IsEmpty());
	}

	TEST(VantorExpressionCompile, EachCompileMakesItsOwnTransientCustomNodeWithTheNodesData)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_TwoCompiles"));
		UVantorLensDistortion* Node = AddExpression<UVantorLensDistortion>(Material);
		// All the inputs are named, and a single unconnected one would end the compile.
		for (FCustomInput& Input : Node->Inputs) WireConstant(Material, Input.Input, 1.0f);
		Node->AdditionalDefines.Add(FCustomDefine{TEXT("VANTOR_TEST"), TEXT("1")});
		FRecordingTranslator First;
		FRecordingTranslator Second;
		EXPECT_GE(Node->Compile(&First, 0), 0);
		EXPECT_GE(Node->Compile(&Second, 0), 0);
		ASSERT_EQ(First.CustomCalls.Num(), 1);
		ASSERT_EQ(Second.CustomCalls.Num(), 1);
		UMaterialExpressionCustom* Custom = First.CustomCalls[0].Custom;
		EXPECT_NE(Custom, Second.CustomCalls[0].Custom);
		// Compiling again neither reuses nor removes the earlier node, so both stay under the
		// expression until they are collected.
		EXPECT_EQ(TemporaryCustomNodes(Node).Num(), 2);
		EXPECT_EQ(Custom->GetOuter(), Node);
		EXPECT_TRUE(Custom->HasAnyFlags(RF_Transient));
		EXPECT_EQ(Custom->Code, Node->Code);
		EXPECT_EQ(Custom->OutputType, CMOT_Float3);
		EXPECT_EQ(Custom->Description, TEXT("VantorLensDistortion"));
		ASSERT_EQ(Custom->Inputs.Num(), 14);
		EXPECT_EQ(Custom->Inputs[13].InputName, FName(TEXT("overscan")));
		// The copy points at the same upstream expression as the original input; the graph behind
		// it is not duplicated.
		EXPECT_EQ(Custom->Inputs[13].Input.Expression, Node->Inputs[13].Input.Expression);
		ASSERT_EQ(Custom->AdditionalDefines.Num(), 1);
		EXPECT_EQ(Custom->AdditionalDefines[0].DefineName, TEXT("VANTOR_TEST"));

		// Nothing holds the temporary nodes: the collector takes them and keeps the material's graph.
		const TWeakObjectPtr<UMaterialExpressionCustom> Temporary(Custom);
		// Weak pointers do not keep their objects alive, so they can tell afterwards what was
		// collected.
		const TWeakObjectPtr<UMaterialExpression> Wired(Node->Inputs[13].Input.Expression.Get());
		// Custom dangles from here on and must not be used; only the weak pointer may be asked
		// about it.
		CollectGarbage();
		EXPECT_FALSE(Temporary.IsValid());
		EXPECT_TRUE(TemporaryCustomNodes(Node).IsEmpty());
		EXPECT_TRUE(IsValid(Node));
		EXPECT_TRUE(Wired.IsValid());
	}
}
